#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace shop_backend {

// A request may name a shop (in its path, body or query) only to repeat the caller's
// own: the shop always comes from the token. Each answers the 403 refusal when the
// named shop is another, and nothing otherwise.
[[nodiscard]] std::optional<Answer> refuseOtherShop(const RouteCall& call, std::string_view namedShop);
// The same for the query's "user_id", when the request gives one.
[[nodiscard]] std::optional<Answer> refuseOtherShopInQuery(const RouteCall& call);
// The same for the body's "user_id", when it has one; one that is not a text names no
// shop of the caller's either.
[[nodiscard]] std::optional<Answer> refuseOtherShopInBody(const RouteCall& call, const nlohmann::ordered_json& body);

} // namespace shop_backend
