#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// SQL expressions over a stored document's "body" that the list routes search and sort
// by. Each is spelled the same way wherever it is used, so that SQLite finds it in the
// indexes made of it instead of reading every document's body.
class ListKeySql {
public:
    // Whether `name` can stand in SQL text as a member's path: letters, digits and "_".
    [[nodiscard]] static bool isPlainName(const std::string& name);

    // The order key of a row member read from the first of `sources` a document holds
    // ("_id" the server's id as text); sorted the way SQLite orders values:
    //   NULL      absent or null
    //   a number  numbers, and texts that write one when `numericText`
    //             (an optional "+" before what std::from_chars reads whole)
    //   a text    anything else, in lower case (a flag or a list as its JSON text)
    // Every source must be a plain name.
    [[nodiscard]] static std::string sortKey(const std::vector<std::string>& sources, bool numericText);

    // The text "q" looks for in a member: a text in lower case, a number as written.
    [[nodiscard]] static std::string searchText(const std::string& member);

    // Whether `member` is a text equal to the bound value `parameter` ("?3"), in any
    // letter case when `anyCase`.
    [[nodiscard]] static std::string textEquals(const std::string& member, const std::string& parameter, bool anyCase);
};

} // namespace shop_backend
