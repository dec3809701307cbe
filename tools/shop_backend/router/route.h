#pragma once

#include "access.h"
#include "answer.h"
#include "path_pattern.h"
#include "route_call.h"

#include <functional>
#include <string>

namespace shop_backend {

// One row of the backend's table of routes: a method on a path pattern, who may call
// it, and what answers it.
struct Route {
    using Handler = std::function<Answer(const RouteCall& call)>;

    std::string method;
    PathPattern pattern;
    Access access;
    Handler handler;
};

} // namespace shop_backend
