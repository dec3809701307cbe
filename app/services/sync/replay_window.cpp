/*
 * Tracks which entries are open and wakes all waiting coroutines at each close; a woken one must
 * ask isClear() again.
 */
#include "services/sync/replay_window.h"

#include <utility>

#include <QTimer>

void ReplayWindow::open(int position, QSet<QString> resources) { open_.emplace(position, std::move(resources)); }

bool ReplayWindow::isClear(int position) const {
  const auto self = open_.find(position);
  if (self == open_.end()) {
    return true;
  }
  // The map is sorted by position, so this loop meets earlier entries alone.
  for (auto earlier = open_.begin(); earlier != self; ++earlier) {
    if (earlier->second.intersects(self->second)) {
      return false;
    }
  }
  return true;
}

void ReplayWindow::close(int position) {
  open_.erase(position);
  for (const std::coroutine_handle<> waiter : std::exchange(waiting_, {})) {
    QTimer::singleShot(0, [waiter] { waiter.resume(); });
  }
}
