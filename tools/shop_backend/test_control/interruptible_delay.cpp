#include "interruptible_delay.h"

namespace shop_backend {

void InterruptibleDelay::wait(std::chrono::milliseconds duration)
{
    std::unique_lock lock(mutex_);
    wakeUp_.wait_for(lock, duration, [this] { return cancelled_; });
}

void InterruptibleDelay::cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wakeUp_.notify_all();
}

} // namespace shop_backend
