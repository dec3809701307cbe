#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace shop_backend {

// Injected delays hold a request thread; the server's stop waits for those threads,
// so stopping cuts every delay short instead of waiting them out.
class InterruptibleDelay {
public:
    void wait(std::chrono::milliseconds duration);
    // Ends every running delay, and makes later ones return at once.
    void cancel();

private:
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool cancelled_ = false;
};

} // namespace shop_backend
