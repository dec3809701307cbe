#include "staff_login_rules.h"

#include <regex>

namespace shop_backend {

bool StaffLoginRules::isEmail(std::string_view text)
{
    static const std::regex address(
        R"([A-Za-z0-9.!#$%&'*+\-/=?^_`{|}~]+@([A-Za-z0-9]+(-[A-Za-z0-9]+)*\.)+[A-Za-z]+)");
    return std::regex_match(text.begin(), text.end(), address);
}

bool StaffLoginRules::isPassword(std::string_view text)
{
    return trimmed(text).size() >= minimumPasswordLength;
}

std::string StaffLoginRules::trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

} // namespace shop_backend
