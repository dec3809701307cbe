#include "utils/settled_search.h"

namespace {

const QString kSearchKey = QStringLiteral("search");

}  // namespace

SettledSearch::SettledSearch(std::function<void(const QString& query)> onSettled)
    : onSettled_(std::move(onSettled)) {}

void SettledSearch::edit(const QString& text) {
  const QString query = text.trimmed();
  if (!query.isEmpty() && query.size() < kShortestQuery) {
    return;
  }
  debouncer_.debounce(kSearchKey, kWaitMsecs, [this, query] { onSettled_(query); });
}

void SettledSearch::cancel() { debouncer_.cancel(kSearchKey); }

bool SettledSearch::isPending() const { return debouncer_.isPending(kSearchKey); }
