#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs one action on a thread of its own whenever it is asked to. Requests that arrive
// while the action runs fold into a single further run, so a burst of requests costs at
// most two runs. Every request is followed by a run that starts after it, and the
// destructor waits for that run.
class CoalescingWorker {
 public:
  explicit CoalescingWorker(std::function<void()> action);
  ~CoalescingWorker();
  CoalescingWorker(const CoalescingWorker&) = delete;
  CoalescingWorker& operator=(const CoalescingWorker&) = delete;

  // Returns at once.
  void request();

 private:
  void run();

  const std::function<void()> action_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stopping_ = false;
  // Declared last so that it starts once everything it uses exists.
  std::thread thread_;
};
