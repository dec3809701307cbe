#include "reserved_port.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Below this lie the ports of services a developer's machine may run (the run command's
// backend, the emulators' own defaults).
constexpr int kLowestPort = 10000;
constexpr int kHighestPort = 65535;
// A range narrower than this would make tests of several builds meet too often.
constexpr int kFewestPorts = 1000;
constexpr int kTries = 500;

struct PortRange {
    int first;
    int last;
};

// The ports the system gives out by itself.
PortRange ephemeralRange()
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> bounds = file.readAll().simplified().split(' ');
        if (bounds.size() == 2 && bounds[0].toInt() > 0 && bounds[1].toInt() >= bounds[0].toInt())
            return {bounds[0].toInt(), bounds[1].toInt()};
    }
    return {32768, 60999};
}

// Below the system's range, else above it (where the Authentication emulators choose
// theirs); on a system that gives out nearly every port, any, and the lock alone keeps
// tests apart.
PortRange candidates()
{
    const PortRange system = ephemeralRange();
    if (system.first - kLowestPort >= kFewestPorts)
        return {kLowestPort, system.first - 1};
    if (kHighestPort - system.last >= kFewestPorts)
        return {system.last + 1, kHighestPort};
    return {kLowestPort, kHighestPort};
}

// Whether a server could listen there now, as the backend and QTcpServer do (SO_REUSEADDR,
// so that connections of an earlier server still closing do not count).
bool bindable(quint16 port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const int yes = 1;
    ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return bound;
}

flock byteOf(quint16 port, short type)
{
    flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = port;
    range.l_len = 1;
    return range;
}

} // namespace

ReservedPort::ReservedPort()
{
    // One file for every port, one byte each. Locks of an open file description are held
    // apart even within one process, and end with the process however it ends.
    const QByteArray path = QDir(QDir::tempPath()).filePath(QStringLiteral("zz-reserved-ports.lock")).toLocal8Bit();
    lockFile_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFile_ < 0) {
        error_ = QStringLiteral("cannot open %1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    const PortRange range = candidates();
    for (int tried = 0; tried < kTries; ++tried) {
        const auto candidate = static_cast<quint16>(QRandomGenerator::global()->bounded(range.first, range.last + 1));
        if (lockAndProbe(candidate)) {
            number_ = candidate;
            return;
        }
    }
    error_ = QStringLiteral("no free loopback port from %1 to %2 after %3 tries").arg(range.first).arg(range.last).arg(kTries);
}

ReservedPort::~ReservedPort()
{
    if (lockFile_ >= 0)
        ::close(lockFile_);
}

bool ReservedPort::lockAndProbe(quint16 candidate)
{
    flock lock = byteOf(candidate, F_WRLCK);
    if (::fcntl(lockFile_, F_OFD_SETLK, &lock) != 0)
        return false;
    if (bindable(candidate))
        return true;
    flock unlock = byteOf(candidate, F_UNLCK);
    ::fcntl(lockFile_, F_OFD_SETLK, &unlock);
    return false;
}
