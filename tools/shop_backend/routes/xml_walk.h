#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

// A forward-only walk over the tags and texts of an XML part, such as a workbook's. Each
// step starts where the last one ended and looks no further than the end of what it
// reads, so a part costs one pass however it is damaged or cut off (a part cut off inside
// a tag ends there), and nothing is nested or kept, so no depth costs anything. Comments,
// processing instructions and declarations are passed over.
class XmlWalk {
public:
    enum class Kind { Start, End, Text, Done };
    struct Step {
        Kind kind = Kind::Done;
        // A tag's name without its prefix: "row" for <x:row>.
        std::string_view name;
        // A start tag's attributes, or a text, as written (entities and all).
        std::string_view content;
        // A start tag that is its own end (<c r="B2"/>): no End step follows it.
        bool empty = false;
    };

    explicit XmlWalk(std::string_view xml);

    [[nodiscard]] Step next();
    // The value of the attribute of that name (without its prefix: "id" for r:id) in a
    // Start step's content, as written; nothing when it is not there.
    [[nodiscard]] static std::optional<std::string_view> attribute(std::string_view attributes, std::string_view name);
    // Appends a text with the five entities XML names written as their characters; any
    // other "&" stays as written.
    static void appendUnescaped(std::string& to, std::string_view text);

private:
    std::string_view xml_;
    std::size_t at_ = 0;
};

} // namespace shop_backend
