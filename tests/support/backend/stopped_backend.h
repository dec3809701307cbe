#pragma once

class BackendProcess;

// The backend stopped for the life of this object, as when the shop's server is down:
// its port refuses every connection. It starts again afterwards on the same port and
// database, so that the test's clients and the next test carry on.
class StoppedBackend {
public:
    explicit StoppedBackend(BackendProcess& backend);
    ~StoppedBackend();
    StoppedBackend(const StoppedBackend&) = delete;
    StoppedBackend& operator=(const StoppedBackend&) = delete;

private:
    BackendProcess& backend_;
};
