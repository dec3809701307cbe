#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace shop_backend {

// Injected delays hold a request thread; the server's stop waits for those threads,
// so stopping cuts every delay short instead of waiting them out.
class InterruptibleDelay {
public:
    // False when a reset ended it: the request belongs to a test that is over.
    [[nodiscard]] bool wait(std::chrono::milliseconds duration);
    // Ends every running delay, and makes later ones return at once.
    void cancel();
    // Ends every running delay; later ones wait as asked.
    void reset();

private:
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool cancelled_ = false;
    std::uint64_t resets_ = 0;
};

} // namespace shop_backend
