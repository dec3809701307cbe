#include "stopped_backend.h"

#include <QTest>

#include <signal.h>

#include "backend_process.h"

StoppedBackend::StoppedBackend(BackendProcess& backend)
    : backend_(backend)
{
    // Killed when it does not stop, so that its port is free for the start again.
    if (backend_.stop(SIGTERM) != 0)
        QTest::qFail("the backend did not stop cleanly on SIGTERM", __FILE__, __LINE__);
}

StoppedBackend::~StoppedBackend()
{
    backend_.restartOnSamePort();
}
