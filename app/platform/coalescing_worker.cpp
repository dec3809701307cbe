#include "platform/coalescing_worker.h"

#include <utility>

CoalescingWorker::CoalescingWorker(std::function<void()> action)
    : action_(std::move(action)), thread_([this] { run(); }) {}

CoalescingWorker::~CoalescingWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void CoalescingWorker::request() {
  {
    const std::lock_guard lock(mutex_);
    pending_ = true;
  }
  wake_.notify_one();
}

void CoalescingWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    // A pending request is served even when stopping: it was made before the destructor ran.
    if (!pending_) {
      return;
    }
    pending_ = false;
    lock.unlock();
    action_();
    lock.lock();
  }
}
