#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace httplib {
struct Request;
}

namespace shop_backend {

class BusyConnections;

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

// Ends the receiving side of every connection accepted on `port` that is not busy: a
// worker waiting there for a next request (keep-alive) or for the rest of a request's
// headers then reads the end at once and closes it.
void endIdleConnections(int port, const BusyConnections& busy);

} // namespace shop_backend
