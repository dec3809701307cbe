#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace shop_backend {

// Turns SIGINT and SIGTERM into a call on an ordinary thread, where stopping the server
// is safe (a signal handler may do almost nothing). Create it before any other thread
// starts: they inherit the blocked signals, so only the watcher receives them. Destroy
// it before what `onSignal` touches; that waits for a running `onSignal` to finish.
class ShutdownSignals {
public:
    // `onSignal` runs once, on the watcher thread, at the first signal.
    explicit ShutdownSignals(std::function<void()> onSignal);
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

private:
    std::atomic<bool> closing_ = false;
    std::thread watcher_;
};

} // namespace shop_backend
