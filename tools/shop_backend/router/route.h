#pragma once

#include "access.h"
#include "answer.h"
#include "path_pattern.h"
#include "route_call.h"

#include <functional>
#include <string>

namespace shop_backend {

// One row of the backend's table of routes: a method on a path pattern, who may call
// it, what answers it, and how its writes commit.
struct Route {
    using Handler = std::function<Answer(const RouteCall& call)>;
    // Whole: a write's handler runs whole in the commit the writes share, which holds the
    // database. Part: its handler runs outside it, and passes only its changes to
    // RouteCall::commit, so that slow work (a password's hash) holds up no other write.
    enum class Commit { Whole, Part };

    std::string method;
    PathPattern pattern;
    Access access;
    Handler handler;
    Commit commit = Commit::Whole;
};

} // namespace shop_backend
