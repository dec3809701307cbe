#include "access.h"
#include "area_registry.h"
#include "areas.h"

namespace shop_backend {

// What a client asks while its writes wait: whether the backend runs at all. It reads
// nothing and needs no sign-in, so it stays cheap however often it is asked.
void addHealthArea(AreaRegistry& registry, const SharedStores& /*stores*/)
{
    registry.route("GET", "/api/health", Access::open(),
        [](const RouteCall& /*call*/) { return Answer {200, {{"success", true}}}; });
}

} // namespace shop_backend
