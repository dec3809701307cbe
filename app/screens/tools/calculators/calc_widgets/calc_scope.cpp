/*
 * Keeps the shown calculator's entry and its reset action; the new entry is stored before
 * infoChanged goes out, so listeners already read it.
 */
#include "calc_scope.h"

CalcScope::CalcScope(CalcInfo info, std::function<void()> onReset, QObject* parent)
    : QObject(parent), info_(std::move(info)), onReset_(std::move(onReset)) {}

void CalcScope::reset() const {
  if (onReset_) {
    onReset_();
  }
}

void CalcScope::setInfo(const CalcInfo& info) {
  const bool another = info.id != info_.id;
  info_ = info;
  if (another) {
    emit infoChanged();
  }
}
