#pragma once

namespace httplib {
struct Request;
}

namespace shop_backend {

// Ends the connection that `request` came on without sending anything, so the client
// sees the connection close with no HTTP answer. httplib does not hand its socket to
// handlers, so the socket is found among the process's open descriptors by the
// client's address and port. Answers whether it was found.
bool dropConnection(const httplib::Request& request);

} // namespace shop_backend
