#pragma once

#include <string>
#include <string_view>

namespace shop_backend {

// Stored form of a password: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>".
// The plain password is never kept.
class PasswordHash {
public:
    static constexpr int defaultRounds = 100000;

    // The rounds of every hash made from now on in this process; stored hashes keep their
    // own. The tests' backend lowers them: each sign-in there is a hash, and at the
    // default the sanitizer build spends seconds on each.
    static void useRounds(int rounds);

    [[nodiscard]] static std::string make(std::string_view password);
    [[nodiscard]] static bool matches(std::string_view stored, std::string_view password);
};

} // namespace shop_backend
