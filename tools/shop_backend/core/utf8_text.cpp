#include "utf8_text.h"

namespace shop_backend {

namespace {

// The bytes a sequence starting with `lead` takes, and the bounds of its second byte
// (which rule out overlong forms, surrogates and code points past U+10FFFF); 0 for a
// byte that starts no sequence.
struct Lead {
    int length;
    unsigned char secondLeast;
    unsigned char secondMost;
};

Lead leadOf(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

} // namespace

bool isUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const Lead lead = leadOf(static_cast<unsigned char>(text[at]));
        if (lead.length == 0 || at + static_cast<std::size_t>(lead.length) > text.size())
            return false;
        for (int i = 1; i < lead.length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            const unsigned char least = i == 1 ? lead.secondLeast : 0x80;
            const unsigned char most = i == 1 ? lead.secondMost : 0xBF;
            if (byte < least || byte > most)
                return false;
        }
        at += static_cast<std::size_t>(lead.length);
    }
    return true;
}

} // namespace shop_backend
