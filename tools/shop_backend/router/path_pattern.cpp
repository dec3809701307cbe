/*
 * Splits patterns and request paths at slashes with the same function, so both follow the same
 * rules for empty segments. The constructor checks a pattern once and sorts its parts by kind;
 * matching then walks pattern and path side by side and collects the named values. A separate
 * ranking by kind settles which of several matching patterns wins.
 */
#include "path_pattern.h"

#include <stdexcept>

namespace shop_backend {

namespace {

// The segments of "/a/b/c" ("a", "b", "c"); empty ones are kept, so "/a/" gives ("a", "").
std::vector<std::string_view> segmentsOf(std::string_view path)
{
    std::vector<std::string_view> segments;
    // Skips the leading slash, which both callers check for first; "/" alone gives one empty
    // segment. The views point into `path` and last only as long as its text.
    std::size_t start = 1;
    while (true) {
        const std::size_t slash = path.find('/', start);
        segments.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return segments;
        start = slash + 1;
    }
}

} // namespace

PathPattern::PathPattern(std::string_view text)
    : text_(text)
{
    if (!text.starts_with('/'))
        throw std::invalid_argument("a path pattern begins with /: " + text_);
    const auto parts = segmentsOf(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const bool named = part.starts_with(':');
        const bool rest = part.starts_with('*');
        if ((named || rest) && part.size() == 1)
            throw std::invalid_argument("a part of a path pattern needs a name: " + text_);
        if (rest && i + 1 != parts.size())
            throw std::invalid_argument("only the last part of a path pattern takes the rest: " + text_);
        const Kind kind = rest ? Kind::Rest : named ? Kind::Named : Kind::Literal;
        // The sign is cut off, so ":id" is stored as a named part "id".
        segments_.push_back({kind, std::string(kind == Kind::Literal ? part : part.substr(1))});
    }
}

const std::string& PathPattern::text() const
{
    return text_;
}

std::optional<PathParameters> PathPattern::match(std::string_view path) const
{
    if (!path.starts_with('/'))
        return std::nullopt;
    const auto parts = segmentsOf(path);
    PathParameters parameters;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (i >= parts.size())
            return std::nullopt;
        const Segment& segment = segments_[i];
        if (segment.kind == Kind::Rest) {
            const std::string_view rest = path.substr(static_cast<std::size_t>(parts[i].data() - path.data()));
            if (rest.empty())
                return std::nullopt;
            parameters.emplace(segment.text, rest);
            return parameters;
        }
        // A literal may be empty, so the pattern "/a/" matches "/a/" but not "/a"; a named part
        // may not.
        if (segment.kind == Kind::Literal ? parts[i] != segment.text : parts[i].empty())
            return std::nullopt;
        if (segment.kind == Kind::Named)
            parameters.emplace(segment.text, parts[i]);
    }
    // Refuses a longer path: "/api/users/:id" has three segments, "/api/users/42/x" four.
    if (parts.size() != segments_.size())
        return std::nullopt;
    return parameters;
}

bool PathPattern::isMoreSpecificThan(const PathPattern& other) const
{
    for (std::size_t i = 0; i < segments_.size() && i < other.segments_.size(); ++i) {
        // Relies on the order of the enumerators in Kind. "/users/me" beats "/users/:id" at the
        // second segment, as Literal is greater than Named.
        if (segments_[i].kind != other.segments_[i].kind)
            return segments_[i].kind > other.segments_[i].kind;
    }
    // With equal kinds the longer pattern wins. Texts are not compared, so neither of two patterns
    // with the same kinds and length is more specific.
    return segments_.size() > other.segments_.size();
}

} // namespace shop_backend
