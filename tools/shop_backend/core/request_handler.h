#pragma once

#include "answer.h"

namespace httplib {
struct Request;
}

namespace shop_backend {

// What the HTTP server hands every request to.
class RequestHandler {
public:
    virtual ~RequestHandler() = default;

    // Never throws: a failure inside becomes a 500 answer.
    [[nodiscard]] virtual Answer handle(const httplib::Request& request) = 0;
};

} // namespace shop_backend
