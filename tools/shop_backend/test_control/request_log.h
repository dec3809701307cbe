#pragma once

#include <nlohmann/json.hpp>

#include <mutex>

namespace httplib {
struct Request;
}

namespace shop_backend {

// Every request the client under test sent, in the order received, for tests to read
// back. The path and query are kept as sent (still percent-encoded) so tests can check
// the client's encoding; header names are kept in lower case. A body's "pin" and
// "password" are blanked (a body nested too deep to parse is left out), and a bearer
// token shows as "Bearer sha256:" and its digest.
class RequestLog {
public:
    void record(const httplib::Request& request);
    [[nodiscard]] nlohmann::ordered_json entries() const;
    void clear();

private:
    mutable std::mutex mutex_;
    nlohmann::ordered_json entries_ = nlohmann::ordered_json::array();
};

} // namespace shop_backend
