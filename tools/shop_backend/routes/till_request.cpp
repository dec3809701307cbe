/*
 * Reads request members without throwing on a wrong type, so an absent member and a mistyped one
 * look the same to the caller. A check that may refuse returns an optional answer, where nothing
 * means the request may go on.
 */
#include "till_request.h"

#include "terminal_store.h"

namespace shop_backend {

std::string TillRequest::text(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<std::int64_t> TillRequest::integer(const Json& object, const char* name)
{
    const auto found = object.find(name);
    // Neither 3.0 nor "3" passes: the JSON parser keeps the first as a floating-point number and
    // the second as text.
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<std::int64_t>();
}

std::optional<Answer> TillRequest::refuseTerminal(TerminalStore& terminals, const RouteCall& call,
    const std::string& terminalId)
{
    if (terminalId.empty())
        return Answer::badRequest("\"terminal_id\" must be non-empty text");
    // The search is made under the caller's own shop, so an id known only to another shop gets the
    // same 403 as an unknown one.
    if (!terminals.find(call.caller().tenantId, terminalId))
        return Answer::failure(403, "TERMINAL_NOT_REGISTERED", "This terminal is not registered with the shop");
    return std::nullopt;
}

Answer TillRequest::breach(std::string_view code, std::string_view message)
{
    return Answer::failure(422, code, message);
}

bool TillRequest::byOwner(const RouteCall& call)
{
    const std::string& accountType = call.caller().accountType;
    return accountType == "owner" || accountType == "admin";
}

} // namespace shop_backend
