#pragma once

#include <QString>
#include <QtGlobal>

// A loopback port kept for one test's server for as long as this object lives, so that the
// server can stop and listen on it again. The port lies below the range the system gives
// out for outgoing connections and for servers that ask for any port, where nothing takes
// it by chance; a lock keeps every other ReservedPort of this machine off it, and a port
// some other program listens on is passed over.
class ReservedPort {
public:
    ReservedPort();
    ~ReservedPort();
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;

    // 0 when no port could be had; error() then says why.
    [[nodiscard]] quint16 number() const { return number_; }
    [[nodiscard]] const QString& error() const { return error_; }

private:
    bool lockAndProbe(quint16 candidate);

    int lockFile_ = -1;
    quint16 number_ = 0;
    QString error_;
};
