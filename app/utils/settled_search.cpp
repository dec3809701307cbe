/*
 * Passes accepted edits to a debouncer under a single tag, so a newer query replaces the waiting
 * one; the other methods act on that same wait.
 */
#include "utils/settled_search.h"

SettledSearch::SettledSearch(std::function<void(const QString& query)> onSettled, QString tag)
    : onSettled_(std::move(onSettled)), tag_(std::move(tag)) {}

void SettledSearch::edit(const QString& text) {
  const QString query = text.trimmed();
  if (!query.isEmpty() && query.size() < kShortestQuery) {
    return;
  }
  // The query is captured by value, as it outlives this call.
  debouncer_.debounce(tag_, kWaitMsecs, [this, query] { onSettled_(query); });
}

void SettledSearch::cancel() { debouncer_.cancel(tag_); }

bool SettledSearch::isPending() const { return debouncer_.isPending(tag_); }

void SettledSearch::settleNow() { debouncer_.runNow(tag_); }
