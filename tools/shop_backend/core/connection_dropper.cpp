/*
 * Ends the connection a request came on, found by comparing the addresses of the process's open
 * sockets with those httplib put in the request.
 */
#include "connection_dropper.h"

#include <httplib.h>

#include <netdb.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>

namespace shop_backend {

namespace {

// The empty address with port -1 stands for an endpoint that could not be read.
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

// Descriptors that are no connected socket, such as files and the listening socket, drop out when
// getpeername fails.
bool isConnectionOf(int descriptor, const httplib::Request& request)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    const Endpoint peer = endpointOf(address, length);
    if (peer.port != request.remote_port || peer.address != request.remote_addr)
        return false;
    // getpeername left the size of the address it wrote here, so the full size is restored for the
    // next call.
    length = sizeof address;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    return endpointOf(address, length).port == request.local_port;
}

} // namespace

bool dropConnection(const httplib::Request& request)
{
    std::error_code error;
    // If the directory cannot be opened, the error overload gives an empty range and the answer is
    // false.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int descriptor = std::stoi(name);
        if (isConnectionOf(descriptor, request)) {
            // httplib still owns and closes the descriptor; its answer then goes nowhere.
            shutdown(descriptor, SHUT_RDWR);
            return true;
        }
    }
    return false;
}

} // namespace shop_backend
