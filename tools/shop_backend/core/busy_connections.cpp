/*
 * Keeps a mutex-guarded set of client address and port pairs, so threads can mark and look up busy
 * connections.
 */
#include "busy_connections.h"

#include <httplib.h>

namespace shop_backend {

void BusyConnections::begin(const httplib::Request& request)
{
    std::lock_guard lock(mutex_);
    // A pair already present is not added twice, so one end() clears it however often begin() ran.
    peers_.emplace(request.remote_addr, request.remote_port);
}

void BusyConnections::end(const httplib::Request& request)
{
    std::lock_guard lock(mutex_);
    peers_.erase({request.remote_addr, request.remote_port});
}

bool BusyConnections::contains(const std::string& address, int port) const
{
    std::lock_guard lock(mutex_);
    return peers_.contains({address, port});
}

} // namespace shop_backend
