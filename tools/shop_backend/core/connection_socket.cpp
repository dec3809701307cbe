#include "connection_socket.h"

#include <httplib.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace shop_backend {

namespace {

struct Endpoint {
    std::string address;
    int port = -1;
};

// The numeric form that httplib gives the request's addresses in.
Endpoint endpointOf(const sockaddr_storage& address, socklen_t length)
{
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
            NI_NUMERICHOST | NI_NUMERICSERV)
        != 0)
        return {};
    return {host, std::stoi(service)};
}

bool isConnectionOf(int descriptor, const httplib::Request& request)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    const Endpoint peer = endpointOf(address, length);
    if (peer.port != request.remote_port || peer.address != request.remote_addr)
        return false;
    length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    return endpointOf(address, length).port == request.local_port;
}

// The first of the process's open descriptors that `wanted` takes, or -1.
template <typename Wanted>
int findDescriptor(const Wanted& wanted)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int descriptor = std::stoi(name);
        if (wanted(descriptor))
            return descriptor;
    }
    return -1;
}

// The connection's descriptor, or -1. httplib still owns it and closes it.
int socketOf(const httplib::Request& request)
{
    return findDescriptor([&request](int descriptor) { return isConnectionOf(descriptor, request); });
}

// The client of a connection a server accepted on `port`; no address for any other descriptor.
Endpoint clientAcceptedOn(int descriptor, int port)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    const auto family = address.ss_family;
    if ((family != AF_INET && family != AF_INET6) || endpointOf(address, length).port != port)
        return {};
    length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return endpointOf(address, length);
}

bool sendAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void drainUntilClosed(int descriptor, const DrainLimits& limits)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + limits.total;
    std::array<char, 65536> discarded {};
    std::size_t drained = 0;
    while (drained < limits.bytes) {
        const auto untilEnd = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        const auto wait = std::min(untilEnd, limits.quiet);
        pollfd readable {descriptor, POLLIN, 0};
        if (wait.count() <= 0 || poll(&readable, 1, static_cast<int>(wait.count())) <= 0)
            return;
        const ssize_t received = recv(descriptor, discarded.data(), discarded.size(), 0);
        if (received <= 0)
            return;
        drained += static_cast<std::size_t>(received);
    }
}

} // namespace

bool dropConnection(const httplib::Request& request)
{
    const int descriptor = socketOf(request);
    if (descriptor < 0)
        return false;
    // httplib's answer then goes nowhere.
    shutdown(descriptor, SHUT_RDWR);
    return true;
}

bool answerAndClose(const httplib::Request& request, std::string_view response, const DrainLimits& limits)
{
    const int descriptor = socketOf(request);
    if (descriptor < 0)
        return false;
    sendAll(descriptor, response);
    shutdown(descriptor, SHUT_WR);
    drainUntilClosed(descriptor, limits);
    // httplib's own answer then fails to go out, and it closes the connection.
    shutdown(descriptor, SHUT_RD);
    return true;
}

void endIdleConnections(int port, const BusyConnections& busy)
{
    findDescriptor([&](int descriptor) {
        const Endpoint client = clientAcceptedOn(descriptor, port);
        // Ended for reading, a busy connection would not get its answer: httplib takes a
        // connection it reads the end of for one the client closed.
        if (!client.address.empty() && !busy.contains(client.address, client.port))
            shutdown(descriptor, SHUT_RD);
        return false;
    });
}

} // namespace shop_backend
