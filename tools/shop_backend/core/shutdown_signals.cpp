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

ShutdownSignals::ShutdownSignals(std::function<void()> onSignal)
{
    const sigset_t set = shutdownSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, set, onSignal = std::move(onSignal)] {
        int signal = 0;
        sigwait(&set, &signal);
        if (!closing_)
            onSignal();
    });
}

ShutdownSignals::~ShutdownSignals()
{
    // Wakes a watcher still waiting; it sees closing_ and leaves without calling back.
    closing_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
}

} // namespace shop_backend
