#pragma once

#include "access.h"
#include "refusal.h"

#include <string>

namespace shop_backend {

// The paths under one prefix: how refusals on them are worded, and who must call
// a path there that no route matches (so that an unknown /api/ path still needs a token).
struct RouteGroup {
    std::string prefix;
    RefusalShape refuse;
    Access unmatched;
};

} // namespace shop_backend
