#pragma once

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace httplib {
struct Request;
}

namespace shop_backend {

// The connections with a request being answered, from its headers to its last byte
// written, by the client's address and port: a stop ends the others, which only wait.
class BusyConnections {
public:
    void begin(const httplib::Request& request);
    void end(const httplib::Request& request);
    [[nodiscard]] bool contains(const std::string& address, int port) const;

private:
    mutable std::mutex mutex_;
    std::set<std::pair<std::string, int>> peers_;
};

} // namespace shop_backend
