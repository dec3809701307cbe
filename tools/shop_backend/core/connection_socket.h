#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
}

namespace shop_backend {

// What a handler does to the connection a request came on, beyond answering it. httplib
// does not hand its socket to handlers, so the socket is found among the process's open
// descriptors by the client's address and port. Both answer whether it was found.

// Ends the connection without sending anything, so the client sees it close with no
// HTTP answer.
bool dropConnection(const httplib::Request& request);

// How long and how much a refused body may still come in before its connection closes.
struct DrainLimits {
    // The client stopped sending: it is reading the answer, or gone.
    std::chrono::milliseconds quiet;
    // A client that keeps trickling does not hold its worker for longer than this.
    std::chrono::milliseconds total;
    std::size_t bytes;
};

// Sends `response` (a whole HTTP response) while the client may still be sending its
// body, and ends the connection: its sending side at once, then its receiving side once
// the client closes or a limit is reached. Reading what still comes meanwhile keeps the
// close from resetting the connection before the client has read the response: many
// clients send their whole body before they read anything.
bool answerAndClose(const httplib::Request& request, std::string_view response, const DrainLimits& limits);

// A connection a client holds open to this process: its descriptor, which httplib owns,
// and the client's end as httplib names it in a request.
struct ClientConnection {
    int descriptor = -1;
    std::string address;
    int port = -1;
};

// The connections that clients hold open to `localPort`.
[[nodiscard]] std::vector<ClientConnection> connectionsTo(int localPort);
// Whether `connection` is still the one its descriptor held; a closed descriptor may be
// taken again by another.
[[nodiscard]] bool isStill(const ClientConnection& connection);

} // namespace shop_backend
