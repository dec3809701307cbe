/*
 * Parses without exceptions: invalid JSON becomes a discarded value, which fails the same
 * is_object() test as an array does.
 */
#include "request_body.h"

namespace shop_backend {

std::optional<nlohmann::ordered_json> objectBody(const std::string& body)
{
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace shop_backend
