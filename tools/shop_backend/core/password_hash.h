#pragma once

#include <string>
#include <string_view>

namespace shop_backend {

// Stored form of a password: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>".
// The plain password is never kept.
class PasswordHash {
public:
    [[nodiscard]] static std::string make(std::string_view password);
    [[nodiscard]] static bool matches(std::string_view stored, std::string_view password);
};

} // namespace shop_backend
