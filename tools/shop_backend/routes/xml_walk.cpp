/*
 * Reads XML in one forward pass, handing out a start tag, an end tag or a run of text at each
 * call, without building a tree or checking that tags match. A caller loops on next(), looks up
 * values in a tag's content with attribute(), and passes text through appendUnescaped(), since
 * steps carry it as written. Steps and attribute values are views into the caller's XML, which
 * must outlive them.
 */
#include "xml_walk.h"

#include <algorithm>
#include <array>
#include <utility>

namespace shop_backend {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// Makes "r:id" match a search for "id", whichever prefix the document chose.
std::string_view withoutPrefix(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

XmlWalk::XmlWalk(std::string_view xml)
    : xml_(xml)
{
}

XmlWalk::Step XmlWalk::next()
{
    while (at_ < xml_.size()) {
        if (xml_[at_] != '<') {
            // find() gives npos when no tag follows; min() turns that into the end of the input.
            const std::size_t end = std::min(xml_.find('<', at_), xml_.size());
            const Step text {Kind::Text, {}, xml_.substr(at_, end - at_)};
            at_ = end;
            return text;
        }
        const std::string_view rest = xml_.substr(at_);
        // Comments and declarations may hold '>' and quotes of their own: each ends at its own mark.
        const auto [skipped, mark] = rest.starts_with("<!--") ? std::pair(true, std::string_view("-->"))
            : rest.starts_with("<?")                          ? std::pair(true, std::string_view("?>"))
            : rest.starts_with("<!")                          ? std::pair(true, std::string_view(">"))
                                                              : std::pair(false, std::string_view());
        if (skipped) {
            const std::size_t end = xml_.find(mark, at_ + 2);
            // One that is never closed swallows the rest of the input, which ends the walk.
            at_ = end == std::string_view::npos ? xml_.size() : end + mark.size();
            continue;
        }
        // A tag ends at the first '>' outside its quoted values.
        std::size_t close = at_ + 1;
        while (close < xml_.size() && xml_[close] != '>') {
            if (xml_[close] == '"' || xml_[close] == '\'') {
                // Jumps to the matching quote, so the '>' in <c t="a>b"> does not end the tag.
                // Without a match, close stays npos and the check below treats the tag as cut
                // short.
                close = xml_.find(xml_[close], close + 1);
                if (close == std::string_view::npos)
                    break;
            }
            ++close;
        }
        if (close >= xml_.size()) {
            // A tag cut short gives no step, and later calls find nothing more to read.
            at_ = xml_.size();
            break;
        }
        std::string_view body = xml_.substr(at_ + 1, close - at_ - 1);
        at_ = close + 1;
        const bool end = body.starts_with('/');
        if (end)
            body.remove_prefix(1);
        // For <row r="3"/> the step is a Start named "row" with content ` r="3"` and empty set. No
        // End follows it, so callers that track nesting must look at empty.
        const bool empty = !end && body.ends_with('/');
        if (empty)
            body.remove_suffix(1);
        const std::size_t nameEnd = std::min(body.find_first_of(kBlanks), body.size());
        return {end ? Kind::End : Kind::Start, withoutPrefix(body.substr(0, nameEnd)), body.substr(nameEnd), empty};
    }
    return {};
}

// The first match wins, and its value is still escaped. An empty value is returned as an empty
// view, distinct from nothing. A malformed pair ends the search, even if the name comes later.
std::optional<std::string_view> XmlWalk::attribute(std::string_view attributes, std::string_view name)
{
    constexpr auto npos = std::string_view::npos;
    for (std::size_t at = attributes.find_first_not_of(kBlanks); at != npos;
         at = attributes.find_first_not_of(kBlanks, at)) {
        const std::size_t equals = attributes.find('=', at);
        if (equals == npos)
            return std::nullopt;
        std::string_view key = attributes.substr(at, equals - at);
        // Allows blanks before the equals sign, as in r = "3".
        key = key.substr(0, key.find_last_not_of(kBlanks) + 1);
        const std::size_t open = attributes.find_first_not_of(kBlanks, equals + 1);
        if (open == npos || (attributes[open] != '"' && attributes[open] != '\''))
            return std::nullopt;
        // Only the kind of quote that opened the value closes it, so the other kind may stand
        // inside.
        const std::size_t close = attributes.find(attributes[open], open + 1);
        if (close == npos)
            return std::nullopt;
        if (withoutPrefix(key) == name)
            return attributes.substr(open + 1, close - open - 1);
        at = close + 1;
    }
    return std::nullopt;
}

// Goes over the text once and never rereads its output: "&amp;lt;" becomes "&lt;", not "<". The
// result is never longer than the input, so a limit counted on the written text holds for it too.
void XmlWalk::appendUnescaped(std::string& to, std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, char>, 5> entities {
        {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}}};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = std::min(text.find('&', at), text.size());
        to.append(text.substr(at, amp - at));
        if (amp == text.size())
            break;
        const auto entity = std::find_if(entities.begin(), entities.end(),
            [rest = text.substr(amp)](const auto& known) { return rest.starts_with(known.first); });
        // An ampersand that starts none of the five is kept and stepped over alone, so "R&D" comes
        // through unchanged.
        to += entity == entities.end() ? '&' : entity->second;
        at = amp + (entity == entities.end() ? 1 : entity->first.size());
    }
}

} // namespace shop_backend
