#include "terminal_routes.h"

#include "terminal_store.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

Answer methodNotAllowed(const ApiRequest& request)
{
    return Answer::failure(405, "METHOD_NOT_ALLOWED", request.method + " is not allowed on " + request.path);
}

bool isNonEmptyText(const Json& value)
{
    return value.is_string() && !value.get<std::string>().empty();
}

} // namespace

TerminalRoutes::TerminalRoutes(TerminalStore& terminals)
    : terminals_(terminals)
{
}

std::optional<Answer> TerminalRoutes::handle(const ApiRequest& request) const
{
    if (request.path == "/api/device/register")
        return request.method == "POST" ? registerDevice(request) : methodNotAllowed(request);
    if (request.path == "/api/pos/bootstrap")
        return request.method == "GET" ? bootstrap(request) : methodNotAllowed(request);
    return std::nullopt;
}

Answer TerminalRoutes::registerDevice(const ApiRequest& request) const
{
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !isNonEmptyText(body.value("device_id", Json())))
        return Answer::failure(400, "BAD_REQUEST", "\"device_id\" must be non-empty text");
    if (body.contains("user_id") && body["user_id"] != request.session.tenantId)
        return Answer::failure(403, "FORBIDDEN", "A terminal can only be registered with the caller's own shop");
    const std::string prefix = terminals_.registerDevice(request.session.tenantId, body["device_id"].get<std::string>());
    return {200, {{"success", true}, {"prefix", prefix}}};
}

Answer TerminalRoutes::bootstrap(const ApiRequest& request)
{
    const bool manager = request.session.accountType == "owner" || request.session.accountType == "admin";
    // No till ledger or shift reaches this backend yet, so no terminal has a sequence to report.
    return {200,
        {{"success", true}, {"me", {{"is_manager", manager}}}, {"last_terminal_seq", nullptr},
            {"last_z_seq", nullptr}}};
}

} // namespace shop_backend
