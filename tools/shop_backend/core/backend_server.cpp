#include "backend_server.h"

#include "connection_socket.h"
#include "growing_thread_pool.h"
#include "request_handler.h"
#include "request_limits.h"

#include <sys/socket.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <thread>

namespace shop_backend {

namespace {

// The library answers a client that accepts brotli with brotli at its highest quality,
// which costs far more than it saves on loopback (three quarters of the time of a read
// of 10,000 register records). Such clients are answered with gzip instead. The
// request is the library's own, not a constant one: only the handler's view is const.
void withoutBrotli(const httplib::Request& request)
{
    auto& headers = const_cast<httplib::Request&>(request).headers;
    const auto found = headers.find("Accept-Encoding");
    if (found == headers.end())
        return;
    std::string kept;
    std::size_t from = 0;
    while (from <= found->second.size()) {
        const std::size_t comma = std::min(found->second.find(',', from), found->second.size());
        std::string token = found->second.substr(from, comma - from);
        token.erase(0, token.find_first_not_of(' '));
        if (!token.empty() && token.rfind("br", 0) != 0)
            kept += (kept.empty() ? "" : ", ") + token;
        from = comma + 1;
    }
    found->second = kept;
}

// An idle keep-alive connection holds a worker for the whole keep-alive time, a delayed
// request holds one until it answers, and a client that sends its request slowly holds
// one for as long as it keeps sending; a sign-in must still find a free one.
constexpr std::size_t workerCount = 64;
// A client that leaves its request unfinished this long, in headers or body, is cut off.
constexpr std::chrono::seconds readTimeout {3};
// A client that sends its request's head slowly, a byte now and then, is cut off this long
// after the keep-alive wait; one that sends its body so, this long after its head. And no
// address holds more than a quarter of the workers while its connections wait for requests.
constexpr std::chrono::seconds headTime {5};
constexpr std::chrono::seconds bodyTime {60};
constexpr std::size_t connectionsPerAddress = workerCount / 4;

// A refused body is read and dropped while it keeps coming, up to four times the largest
// body taken, so that its client reads the refusal rather than a reset connection.
constexpr DrainLimits unreadBodyDrain {std::chrono::seconds {2}, std::chrono::seconds {30}, 4 * maxBodyBytes};

// One write per line, so the lines of concurrent requests do not mix.
void logLine(const httplib::Request& request, const std::string& outcome)
{
    std::cerr << (request.method + ' ' + request.path + ' ' + outcome + '\n');
}

struct Content {
    std::string text;
    const char* type;
};

// Recorded request bodies may hold bytes that are not UTF-8; they are replaced, not refused.
Content contentOf(const Answer& answer)
{
    if (answer.text)
        return {*answer.text, answer.contentType ? answer.contentType->c_str() : "text/plain"};
    return {answer.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json"};
}

void write(const Answer& answer, httplib::Response& response)
{
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    // These answers end at their headers: a body sent after them would be read as the start
    // of the next answer on the connection.
    if (answer.status == 204 || answer.status == 304)
        return;
    const Content content = contentOf(answer);
    response.set_content(content.text, content.type);
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    default:
        return "Error";
    }
}

// The whole HTTP response for a connection that closes after it.
std::string closingResponse(const Answer& answer)
{
    const Content content = contentOf(answer);
    std::string text = "HTTP/1.1 " + std::to_string(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers)
        text += name + ": " + value + "\r\n";
    text += std::string("Content-Type: ") + content.type + "\r\nContent-Length: " + std::to_string(content.text.size())
        + "\r\nConnection: close\r\n\r\n" + content.text;
    return text;
}

// Whether bytes of a body may follow the headers: a length other than 0, a chunked body,
// or a write that gives no length.
bool mayHaveBody(const httplib::Request& request)
{
    if (request.has_header("Content-Length"))
        return request.get_header_value("Content-Length") != "0";
    return request.has_header("Transfer-Encoding") || request.method == "POST" || request.method == "PUT"
        || request.method == "PATCH";
}

} // namespace

BackendServer::BackendServer(RequestHandler& handler, std::chrono::seconds keepAliveTimeout)
    : handler_(handler)
    , watch_({keepAliveTimeout + headTime, bodyTime, connectionsPerAddress})
{
    server_.new_task_queue = [] { return new GrowingThreadPool(workerCount); };
    server_.set_keep_alive_timeout(keepAliveTimeout.count());
    server_.set_read_timeout(readTimeout);
    // An answer goes out as headers, then body: without this, the body waits for the
    // client's delayed acknowledgement of the headers, some 40 ms on every request.
    server_.set_tcp_nodelay(true);
    // The pipeline refuses larger bodies before they are read; this stops any it let by.
    server_.set_payload_max_length(maxBodyBytes);
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        withoutBrotli(request);
        return screen(request, response) ? httplib::Server::HandlerResponse::Handled
                                         : httplib::Server::HandlerResponse::Unhandled;
    });
    // SO_REUSEADDR only: with SO_REUSEPORT a second server would share a taken port
    // instead of failing to start.
    server_.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Called once the answer is written, whatever it was: until then the connection is busy.
    server_.set_logger([this](const httplib::Request& request, const httplib::Response&) { watch_.answered(request); });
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
    watch_.start(port_);
    server_.listen_after_bind();
    watch_.stop();
    finished_ = true;
}

void BackendServer::stop()
{
    // httplib ignores stop() until it listens, and a signal can come just before that.
    while (!server_.is_running() && !finished_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.stop();
    // The workers finish before the server ends, and httplib lets one that waits on an
    // idle connection wait out the keep-alive time.
    watch_.endIdle(port_);
}

bool BackendServer::screen(const httplib::Request& request, httplib::Response& response)
{
    const auto refusal = handler_.screen(request);
    if (!refusal) {
        watch_.headIn(request);
        return false;
    }
    // Left unread, the body would be taken for the next request on the connection.
    if (mayHaveBody(request) && answerAndClose(request, closingResponse(*refusal), unreadBodyDrain)) {
        logLine(request, std::to_string(refusal->status) + " (body left unread)");
        return true;
    }
    write(*refusal, response);
    logLine(request, std::to_string(refusal->status));
    return true;
}

void BackendServer::serve(const httplib::Request& request, httplib::Response& response)
{
    watch_.handling(request);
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
    write(answer, response);
    logLine(request, std::to_string(answer.status));
}

} // namespace shop_backend
