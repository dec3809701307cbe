/*
 * Blocks SIGINT and SIGTERM in the constructor, lets one thread started by watch() take them with
 * sigwait, and has the destructor wake and join that thread.
 */
#include "shutdown_signals.h"

#include <pthread.h>
#include <signal.h>

namespace shop_backend {

namespace {

sigset_t shutdownSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

ShutdownSignals::ShutdownSignals()
{
    const sigset_t set = shutdownSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    if (!watcher_.joinable())
        return;
    // Wakes a watcher still waiting; it sees closing_ and leaves without calling back.
    closing_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
}

// Call it at most once: assigning over a thread that is still joinable ends the program.
void ShutdownSignals::watch(std::function<void()> onSignal)
{
    watcher_ = std::thread([this, onSignal = std::move(onSignal)] {
        const sigset_t set = shutdownSet();
        int signal = 0;
        // A blocked signal stays pending, so one that came before watch() is still taken here.
        sigwait(&set, &signal);
        if (!closing_)
            onSignal();
    });
}

} // namespace shop_backend
