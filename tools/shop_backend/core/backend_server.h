#pragma once

#include "connection_watch.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>

namespace shop_backend {

class RequestHandler;

// The HTTP side: takes every request to the handler, writes its answer (or drops the
// connection) and logs one line per request to stderr.
class BackendServer {
public:
    BackendServer(RequestHandler& handler, std::chrono::seconds keepAliveTimeout);

    // False when the address cannot be taken; errno then says why. Port 0 picks a free port.
    bool bind(const std::string& host, int port);
    [[nodiscard]] int port() const;
    // Serves until stop() is called from another thread.
    void run();
    // May be called before run() has begun listening; it then waits for that. Requests
    // still being answered are answered; connections waiting for one end.
    void stop();

private:
    // Whether the handler refused the request before its body; the refusal is then sent.
    bool screen(const httplib::Request& request, httplib::Response& response);
    void serve(const httplib::Request& request, httplib::Response& response);

    RequestHandler& handler_;
    httplib::Server server_;
    ConnectionWatch watch_;
    int port_ = 0;
    std::atomic<bool> finished_ = false;
};

} // namespace shop_backend
