#include "serial_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "serial_store.h"
#include "shared_stores.h"

namespace shop_backend {

void addSerialArea(AreaRegistry& registry, const SharedStores& stores)
{
    auto& serials = registry.keep<SerialStore>(stores.database);
    const auto& routes = registry.keep<SerialRoutes>(serials);
    registry.route("GET", "/api/serial/peek", Access::signedIn(), [&routes](const RouteCall& call) { return routes.peek(call); });
    registry.route("GET", "/api/serial/next", Access::signedIn(), [&routes](const RouteCall& call) { return routes.claim(call); });
    registry.onReset([&serials] { serials.clear(); });
    registry.onDemoData([&routes] { routes.loadDemoCounter(); });
}

SerialRoutes::SerialRoutes(SerialStore& serials)
    : serials_(serials)
{
}

Answer SerialRoutes::peek(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    return {200, {{"success", true}, {"nextSerial", std::to_string(serials_.peek(call.caller().tenantId))}}};
}

Answer SerialRoutes::claim(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    return {200, {{"success", true}, {"serial", std::to_string(serials_.claim(call.caller().tenantId))}}};
}

void SerialRoutes::loadDemoCounter() const
{
    serials_.startAfter(std::string(DemoSeed::tenantId), DemoSeed::lastDemoSerial());
}

} // namespace shop_backend
