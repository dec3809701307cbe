#pragma once

#include <chrono>
#include <string_view>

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

// Sends `response` (a whole HTTP response) while the client may still be sending its
// body, and ends the connection: its sending side at once, then its receiving side once
// the client stops sending or `linger` is over. Reading what still comes meanwhile keeps
// the close from resetting the connection before the client has read the response.
bool answerAndClose(const httplib::Request& request, std::string_view response, std::chrono::milliseconds linger);

} // namespace shop_backend
