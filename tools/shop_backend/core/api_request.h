#pragma once

#include "session.h"

#include <string>

namespace shop_backend {

// An authenticated call to an /api/ path, as the routes see it.
struct ApiRequest {
    std::string method;
    std::string path; // percent-decoded, without the query
    std::string body;
    Session session;
};

} // namespace shop_backend
