#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

// Named parts of a path, by the names the pattern gives them.
using PathParameters = std::map<std::string, std::string, std::less<>>;

// A path with named parts, split at "/": a literal segment matches itself, ":name" one
// segment that is not empty, and "*name" (last only) the rest of the path, slashes and
// all, when it is not empty. "/api/users/:id" matches "/api/users/42" with id "42".
class PathPattern {
public:
    // Throws std::invalid_argument for a pattern that does not begin with "/", has an
    // unnamed part or a "*" part before the end.
    explicit PathPattern(std::string_view text);

    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] std::optional<PathParameters> match(std::string_view path) const;
    // Of two patterns that match the same path, the more specific wins: segment by
    // segment, a literal before a named part before the rest.
    [[nodiscard]] bool isMoreSpecificThan(const PathPattern& other) const;

private:
    enum class Kind { Rest, Named, Literal }; // in rising specificity
    struct Segment {
        Kind kind;
        std::string text; // the literal, or the part's name
    };

    std::string text_;
    std::vector<Segment> segments_;
};

} // namespace shop_backend
