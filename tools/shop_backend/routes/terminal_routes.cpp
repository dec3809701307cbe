#include "terminal_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "shared_stores.h"
#include "terminal_store.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

bool isNonEmptyText(const Json& value)
{
    return value.is_string() && !value.get<std::string>().empty();
}

} // namespace

void addTerminalArea(AreaRegistry& registry, const SharedStores& stores)
{
    auto& terminals = registry.keep<TerminalStore>(stores.database);
    const auto& routes = registry.keep<TerminalRoutes>(terminals);
    registry.route("POST", "/api/device/register", Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.registerDevice(call); });
    registry.route("GET", "/api/pos/bootstrap", Access::signedIn(), TerminalRoutes::bootstrap);
    registry.onReset([&terminals] { terminals.clear(); });
}

TerminalRoutes::TerminalRoutes(TerminalStore& terminals)
    : terminals_(terminals)
{
}

Answer TerminalRoutes::registerDevice(const RouteCall& call) const
{
    const Json body = Json::parse(call.body, nullptr, false);
    if (!body.is_object() || !isNonEmptyText(body.value("device_id", Json())))
        return Answer::failure(400, "BAD_REQUEST", "\"device_id\" must be non-empty text");
    const std::string& tenantId = call.caller().tenantId;
    if (body.contains("user_id") && body["user_id"] != tenantId)
        return Answer::failure(403, "FORBIDDEN", "A terminal can only be registered with the caller's own shop");
    const std::string prefix = terminals_.registerDevice(tenantId, body["device_id"].get<std::string>());
    return {200, {{"success", true}, {"prefix", prefix}}};
}

Answer TerminalRoutes::bootstrap(const RouteCall& call)
{
    const std::string& accountType = call.caller().accountType;
    const bool manager = accountType == "owner" || accountType == "admin";
    // No till ledger or shift reaches this backend yet, so no terminal has a sequence to report.
    return {200,
        {{"success", true}, {"me", {{"is_manager", manager}}}, {"last_terminal_seq", nullptr},
            {"last_z_seq", nullptr}}};
}

} // namespace shop_backend
