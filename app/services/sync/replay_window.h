#pragma once

#include <coroutine>
#include <map>
#include <vector>

#include <QSet>
#include <QString>

// The entries of a replay taken in their queued order and not yet answered, each with the
// records it touches (ReplayResources). An entry may be sent once no earlier entry still
// open touches one of its records; `co_await window.nextClose()` waits until one closes.
class ReplayWindow {
 public:
  struct Close {
    ReplayWindow& window;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { window.waiting_.push_back(waiter); }
    void await_resume() const noexcept {}
  };

  void open(int position, QSet<QString> resources);
  bool isClear(int position) const;
  // Those waiting go on from the event loop, not from inside this call, so that a close
  // never runs another entry's settling in the middle of its own.
  void close(int position);
  Close nextClose() { return Close{*this}; }

 private:
  std::map<int, QSet<QString>> open_;
  std::vector<std::coroutine_handle<>> waiting_;
};
