#pragma once

#include <QObject>
#include <functional>

#include "models/calc_registry.h"

// What the hub hands the calculator it shows: its registry entry and the reset action.
// Qt has no context inherited through the widget tree, so the scope is passed down by
// reference to every element that reads it; they hear infoChanged only when the entry
// becomes another calculator, not when the same one is handed over again.
class CalcScope : public QObject {
  Q_OBJECT

 public:
  CalcScope(CalcInfo info, std::function<void()> onReset, QObject* parent = nullptr);

  const CalcInfo& info() const { return info_; }
  // The hub's reset: builds the calculator anew from its defaults.
  void reset() const;
  void setInfo(const CalcInfo& info);

 signals:
  void infoChanged();

 private:
  CalcInfo info_;
  std::function<void()> onReset_;
};
