/*
 * Lets threads sleep on a condition variable that cancel() and reset() can end early.
 */
#include "interruptible_delay.h"

namespace shop_backend {

bool InterruptibleDelay::wait(std::chrono::milliseconds duration)
{
    std::unique_lock lock(mutex_);
    // Comparing counts shows a reset during this wait only, so later waits need no flag cleared; a
    // cancel alone still returns true.
    const std::uint64_t resetsBefore = resets_;
    wakeUp_.wait_for(lock, duration, [&] { return cancelled_ || resets_ != resetsBefore; });
    return resets_ == resetsBefore;
}

void InterruptibleDelay::cancel()
{
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wakeUp_.notify_all();
}

void InterruptibleDelay::reset()
{
    {
        std::lock_guard lock(mutex_);
        ++resets_;
    }
    wakeUp_.notify_all();
}

} // namespace shop_backend
