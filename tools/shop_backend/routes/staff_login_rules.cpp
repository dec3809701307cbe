/*
 * Decides whether a text will do as a staff login's e-mail or password, and strips the blanks
 * around a text. An address is cut at its first "@", and each half is checked character by
 * character against ASCII ranges, so the locale has no say. The password check trims for itself
 * but the e-mail check does not, so a caller trims an address first.
 */
#include "staff_login_rules.h"

#include <algorithm>

namespace shop_backend {

namespace {

constexpr std::string_view localMarks = ".!#$%&'*+-/=?^_`{|}~";

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiLetterOrDigit(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool isLocalPart(std::string_view part)
{
    return !part.empty() && std::ranges::all_of(part, [](char c) {
        return isAsciiLetterOrDigit(c) || localMarks.find(c) != std::string_view::npos;
    });
}

// Letters and digits, with single hyphens between them.
bool isLabel(std::string_view label)
{
    return !label.empty() && label.front() != '-' && label.back() != '-' && label.find("--") == std::string_view::npos
        && std::ranges::all_of(label, [](char c) { return isAsciiLetterOrDigit(c) || c == '-'; });
}

// At least two labels, the last of letters only.
bool isDomain(std::string_view domain)
{
    const auto lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos)
        return false;
    // "shop.c0m" fails here for its digit, and "shop." for its empty last label.
    const std::string_view last = domain.substr(lastDot + 1);
    if (last.empty() || !std::ranges::all_of(last, isAsciiLetter))
        return false;
    std::string_view rest = domain.substr(0, lastDot);
    // Takes one label a turn from what stands before the last dot: for "mail.shop.com" first
    // "mail", then "shop", where no dot is left and the walk ends. In "a..com" the second label is
    // empty, which isLabel refuses.
    while (true) {
        const auto dot = rest.find('.');
        if (!isLabel(rest.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        rest.remove_prefix(dot + 1);
    }
}

} // namespace

bool StaffLoginRules::isEmail(std::string_view text)
{
    if (text.size() > maximumEmailLength)
        return false;
    const auto at = text.find('@');
    return at != std::string_view::npos && isLocalPart(text.substr(0, at)) && isDomain(text.substr(at + 1));
}

bool StaffLoginRules::isPassword(std::string_view text)
{
    return trimmed(text).size() >= minimumPasswordLength;
}

// In "  ab " the first kept index is 2 and the last 3, so 3 - 2 + 1 = 2 characters are copied. A
// text of blanks alone has no first index and must leave early, before that sum.
std::string StaffLoginRules::trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

} // namespace shop_backend
