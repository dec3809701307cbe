#pragma once

#include <functional>

#include <QString>

#include "utils/keyed_debouncer.h"

// The search of a list as the user types into its box: the text, trimmed, is asked for
// once the typing has paused, so that a quick run of keystrokes makes one request, for
// the text it settled on. An empty text (the whole list) or one of three characters or
// more starts the wait again; one or two characters match too much to be asked for, and
// leave a wait already running as it is.
class SettledSearch {
 public:
  static constexpr int kWaitMsecs = 600;
  static constexpr qsizetype kShortestQuery = 3;

  // `onSettled` gets the trimmed text of the last change that started the wait; it never
  // runs once this object is gone. `tag` names the wait.
  explicit SettledSearch(std::function<void(const QString& query)> onSettled,
                         QString tag = QStringLiteral("search"));

  // Every change of the box's text.
  void edit(const QString& text);
  // Drops the wait, as when the filters are cleared and the list reloads at once.
  void cancel();
  bool isPending() const;
  // Ends a running wait at once, as its clock would (for tests).
  void settleNow();

 private:
  KeyedDebouncer debouncer_;
  std::function<void(const QString& query)> onSettled_;
  QString tag_;
};
