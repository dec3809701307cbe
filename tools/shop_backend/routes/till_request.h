#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

class TerminalStore;

// How the till's routes read their requests and word their refusals.
class TillRequest {
public:
    using Json = nlohmann::ordered_json;

    // The member as text; empty when it is absent or no text.
    [[nodiscard]] static std::string text(const Json& object, const char* name);
    // The member when it is a whole number.
    [[nodiscard]] static std::optional<std::int64_t> integer(const Json& object, const char* name);
    // 400 without a terminal, 403 for one that is not registered with the caller's shop.
    [[nodiscard]] static std::optional<Answer> refuseTerminal(TerminalStore& terminals, const RouteCall& call,
        const std::string& terminalId);
    // A request the till policy or an approval does not allow: 422, which the till does
    // not keep to send again (as it would a 401 or 403).
    [[nodiscard]] static Answer breach(std::string_view code, std::string_view message);
    // The caller is the shop's owner or an admin: the till holds both to the owner's rules
    // (no discount or cash-out limit, owner draws, a close that shows its figures).
    [[nodiscard]] static bool byOwner(const RouteCall& call);
};

} // namespace shop_backend
