#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace shop_backend {

// Turns SIGINT and SIGTERM into a call on an ordinary thread, where stopping the server
// is safe (a signal handler may do almost nothing). Construct it before any other
// thread starts: they inherit the blocked signals, so only the watcher receives them.
class ShutdownSignals {
public:
    ShutdownSignals();
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    // Starts watching; `onSignal` runs once, on the watcher thread, at the first signal.
    void watch(std::function<void()> onSignal);

private:
    std::thread watcher_;
    std::atomic<bool> closing_ = false;
};

} // namespace shop_backend
