#pragma once

#include "answer.h"
#include "route_call.h"

#include <optional>
#include <string_view>

namespace shop_backend {

// A request may name a shop (in its path, body or query) only to repeat the caller's
// own: the shop always comes from the token. Each answers the 403 refusal when the
// named shop is another, and nothing otherwise.
[[nodiscard]] std::optional<Answer> refuseOtherShop(const RouteCall& call, std::string_view namedShop);
// The same for the query's "user_id", when the request gives one.
[[nodiscard]] std::optional<Answer> refuseOtherShopInQuery(const RouteCall& call);

} // namespace shop_backend
