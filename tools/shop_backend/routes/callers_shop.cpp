/*
 * Compares a shop named in a request with the caller's tenant id; the query and body variants find
 * the name and pass it to refuseOtherShop().
 */
#include "callers_shop.h"

namespace shop_backend {

std::optional<Answer> refuseOtherShop(const RouteCall& call, std::string_view namedShop)
{
    if (namedShop == call.caller().tenantId)
        return std::nullopt;
    return Answer::failure(403, "FORBIDDEN", "Only the caller's own shop can be named");
}

std::optional<Answer> refuseOtherShopInQuery(const RouteCall& call)
{
    const auto [first, last] = call.query.equal_range("user_id");
    // A query can repeat "user_id", so each value is checked and the first foreign one refuses the
    // request.
    for (auto named = first; named != last; ++named) {
        if (auto refusal = refuseOtherShop(call, named->second))
            return refusal;
    }
    return std::nullopt;
}

std::optional<Answer> refuseOtherShopInBody(const RouteCall& call, const nlohmann::ordered_json& body)
{
    const auto named = body.find("user_id");
    if (named == body.end())
        return std::nullopt;
    return refuseOtherShop(call, named->is_string() ? named->get<std::string>() : named->dump());
}

} // namespace shop_backend
