#include "connection_socket.h"

#include <httplib.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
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

// The two ends of a connected socket; nothing for any other descriptor.
struct Ends {
    Endpoint local;
    Endpoint peer;
};

std::optional<Ends> endsOf(int descriptor)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return std::nullopt;
    const Endpoint peer = endpointOf(address, length);
    length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return std::nullopt;
    return Ends {endpointOf(address, length), peer};
}

// Every descriptor the process has open.
std::vector<int> openDescriptors()
{
    std::vector<int> descriptors;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos)
            descriptors.push_back(std::stoi(name));
    }
    return descriptors;
}

// The connection's descriptor, or -1. httplib still owns it and closes it.
int socketOf(const httplib::Request& request)
{
    for (const int descriptor : openDescriptors()) {
        const auto ends = endsOf(descriptor);
        if (ends && ends->peer.port == request.remote_port && ends->peer.address == request.remote_addr
            && ends->local.port == request.local_port)
            return descriptor;
    }
    return -1;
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

std::vector<ClientConnection> connectionsTo(int localPort)
{
    std::vector<ClientConnection> connections;
    for (const int descriptor : openDescriptors()) {
        const auto ends = endsOf(descriptor);
        if (ends && ends->local.port == localPort)
            connections.push_back({descriptor, ends->peer.address, ends->peer.port});
    }
    return connections;
}

bool isStill(const ClientConnection& connection)
{
    const auto ends = endsOf(connection.descriptor);
    return ends && ends->peer.address == connection.address && ends->peer.port == connection.port;
}

} // namespace shop_backend
