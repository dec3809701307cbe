#pragma once

#include <string>
#include <string_view>

namespace shop_backend {

// What a staff login's e-mail and password must be, the same as the application checks
// before it sends them.
class StaffLoginRules {
public:
    static constexpr std::size_t minimumPasswordLength = 6;
    // The longest address that mail can carry.
    static constexpr std::size_t maximumEmailLength = 254;

    // The whole text is one address of at most 254 characters: a local part of letters,
    // digits and the usual marks, "@", then dot-separated labels of letters, digits and
    // inner hyphens, the last of letters only.
    [[nodiscard]] static bool isEmail(std::string_view text);
    // Blanks around the password do not count.
    [[nodiscard]] static bool isPassword(std::string_view text);
    [[nodiscard]] static std::string trimmed(std::string_view text);
};

} // namespace shop_backend
