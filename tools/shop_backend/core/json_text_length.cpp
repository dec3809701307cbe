#include "json_text_length.h"

#include <algorithm>
#include <string_view>

namespace shop_backend {

namespace {

// UTF-8 characters: every byte but the continuation bytes starts one.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isLonger(std::string_view text, std::size_t most)
{
    // Each character takes at least one byte, and at most four.
    return text.size() > most && (text.size() > 4 * most || characters(text) > most);
}

} // namespace

bool holdsTextLongerThan(const nlohmann::ordered_json& json, std::size_t most)
{
    if (json.is_string())
        return isLonger(json.get_ref<const std::string&>(), most);
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) {
            if (isLonger(name, most) || holdsTextLongerThan(value, most))
                return true;
        }
        return false;
    }
    if (json.is_array())
        return std::ranges::any_of(json, [most](const auto& element) { return holdsTextLongerThan(element, most); });
    return false;
}

} // namespace shop_backend
