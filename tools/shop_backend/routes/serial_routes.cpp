/*
 * Hands out running serial numbers to a shop, from one table for orders and another for repair
 * jobs. Both kinds are built by addSerialKind(), which pairs a store on its table with routes that
 * know the key their claim answers under. The handlers refuse a query naming another shop before
 * they touch the store, so a refused claim uses up no serial.
 */
#include "serial_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "page_access.h"
#include "serial_store.h"
#include "shared_stores.h"

#include <utility>

namespace shop_backend {

namespace {

SerialRoutes& addSerialKind(AreaRegistry& registry, const SharedStores& stores, const std::string& path,
    const std::string& table, const std::string& claimKey, const Access& access)
{
    auto& serials = registry.keep<SerialStore>(stores.database, table);
    auto& routes = registry.keep<SerialRoutes>(serials, claimKey);
    registry.route("GET", path + "/peek", access, [&routes](const RouteCall& call) { return routes.peek(call); });
    registry.route("GET", path + "/next", access, [&routes](const RouteCall& call) { return routes.claim(call); });
    // A reset clears this kind's own table, so each kind registers its own.
    registry.onReset([&serials] { serials.clear(); });
    return routes;
}

} // namespace

void addSerialArea(AreaRegistry& registry, const SharedStores& stores)
{
    // Only the order counter is needed again, for the demo data; the repair kind's routes are left
    // to the registry.
    const auto& orders = addSerialKind(registry, stores, "/api/serial", "order_serials", "serial", PageAccess::orders());
    registry.onDemoData([&orders] { orders.loadDemoCounter(); });
    // Only a new job takes a serial: an edit keeps its own.
    addSerialKind(registry, stores, "/api/serial-repairing", "repair_serials", "nextSerial", PageAccess::repairDesk());
}

SerialRoutes::SerialRoutes(SerialStore& serials, std::string claimKey)
    : serials_(serials)
    , claimKey_(std::move(claimKey))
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
    // The number goes out as text under this kind's own key: "serial" for orders, "nextSerial" for
    // repair jobs.
    return {200, {{"success", true}, {claimKey_, std::to_string(serials_.claim(call.caller().tenantId))}}};
}

void SerialRoutes::loadDemoCounter() const
{
    serials_.startAfter(std::string(DemoSeed::tenantId), DemoSeed::lastDemoSerial());
}

} // namespace shop_backend
