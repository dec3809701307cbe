#include "backend_server.h"

#include "connection_dropper.h"
#include "request_handler.h"

#include <sys/socket.h>

#include <iostream>
#include <thread>

namespace shop_backend {

namespace {

// An idle keep-alive connection holds a worker for the whole keep-alive time, and a
// delayed request holds one until it answers; tests open several of both.
constexpr std::size_t workerCount = 32;

// One write per line, so the lines of concurrent requests do not mix.
void logLine(const httplib::Request& request, const std::string& outcome)
{
    std::cerr << (request.method + ' ' + request.path + ' ' + outcome + '\n');
}

} // namespace

BackendServer::BackendServer(RequestHandler& handler, std::chrono::seconds keepAliveTimeout)
    : handler_(handler)
{
    server_.new_task_queue = [] { return new httplib::ThreadPool(workerCount); };
    server_.set_keep_alive_timeout(keepAliveTimeout.count());
    // An answer goes out as headers, then body: without this, the body waits for the
    // client's delayed acknowledgement of the headers, some 40 ms on every request.
    server_.set_tcp_nodelay(true);
    // SO_REUSEADDR only: with SO_REUSEPORT a second server would share a taken port
    // instead of failing to start.
    server_.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const auto serveAll = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    const std::string everyPath = ".*";
    server_.Get(everyPath, serveAll);
    server_.Post(everyPath, serveAll);
    server_.Put(everyPath, serveAll);
    server_.Patch(everyPath, serveAll);
    server_.Delete(everyPath, serveAll);
}

bool BackendServer::bind(const std::string& host, int port)
{
    if (port == 0) {
        port_ = server_.bind_to_any_port(host);
        return port_ > 0;
    }
    port_ = port;
    return server_.bind_to_port(host, port);
}

int BackendServer::port() const
{
    return port_;
}

void BackendServer::run()
{
    server_.listen_after_bind();
    finished_ = true;
}

void BackendServer::stop()
{
    // httplib ignores stop() until it listens, and a signal can come just before that.
    while (!server_.is_running() && !finished_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
}

void BackendServer::serve(const httplib::Request& request, httplib::Response& response)
{
    const Answer answer = handler_.handle(request);
    if (answer.drop) {
        if (dropConnection(request)) {
            logLine(request, "dropped");
            return;
        }
        // Still a failure the client can see, though not the one asked for.
        logLine(request, "503 (connection to drop not found)");
        response.status = 503;
        return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    // Recorded request bodies may hold bytes that are not UTF-8; they are replaced, not refused.
    if (answer.text)
        response.set_content(*answer.text, "text/plain");
    else
        response.set_content(answer.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
            "application/json");
    logLine(request, std::to_string(answer.status));
}

} // namespace shop_backend
