#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace httplib {
struct Request;
}

namespace shop_backend {

// Cuts off the clients that hold the server's workers without sending their requests: one
// whose request's head has not come in whole by a deadline (from the connection's start or
// its last answer), one whose body has not come by another, and, while an address holds
// more connections than its share, that address's slowest. A head that waits whole to be
// read is the server's delay, not the client's, and is never cut.
//
// httplib tells a handler neither where a connection starts nor its socket; so the watch
// finds the connections among the process's descriptors a few times a second, and the
// server tells it where each request stands, by the client's address and port.
class ConnectionWatch {
public:
    struct Limits {
        std::chrono::milliseconds headDeadline;
        std::chrono::milliseconds bodyDeadline;
        std::size_t connectionsPerAddress;
    };

    explicit ConnectionWatch(Limits limits);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    // Watches the connections to `localPort` until stop().
    void start(int localPort);
    void stop();

    // The request's head is in; its body follows.
    void headIn(const httplib::Request& request);
    // The handler has the request.
    void handling(const httplib::Request& request);
    // The request's answer is written; the connection waits for the next.
    void answered(const httplib::Request& request);

    // Ends the receiving side of every connection to `localPort` with no request in hand:
    // a worker waiting there for a next request (keep-alive) or for the rest of a head then
    // reads the end at once and closes it, so that a stop waits for no idle client.
    void endIdle(int localPort);

private:
    enum class Stage { Head, Body, Handler };
    struct Connection {
        int descriptor = -1;
        Stage stage = Stage::Head;
        std::chrono::steady_clock::time_point since;
        bool answeredBefore = false;
        bool cut = false;
    };
    using Client = std::pair<std::string, int>; // address, port

    void mark(const httplib::Request& request, Stage stage);
    void run(int localPort);
    void sweep();
    // Whether the client is the one holding `connection` up.
    [[nodiscard]] bool isSlow(const Connection& connection) const;
    void cut(const Client& client, Connection& connection);

    const Limits limits_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<Client, Connection> connections_;
    std::thread watcher_;
};

} // namespace shop_backend
