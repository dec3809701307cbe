#pragma once

#include "answer.h"

#include <optional>

namespace httplib {
struct Request;
}

namespace shop_backend {

// What the HTTP server hands every request to.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;

    // Called once the headers are in and before the body is read: a refusal that ends
    // the request there (handle() is then not called), or nothing. Never throws.
    [[nodiscard]] virtual std::optional<Answer> screen(const httplib::Request& request) = 0;

    // Never throws: a failure inside becomes a 500 answer.
    [[nodiscard]] virtual Answer handle(const httplib::Request& request) = 0;
};

} // namespace shop_backend
