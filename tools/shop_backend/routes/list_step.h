#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace shop_backend {

// The step every list route takes from a shop's documents to the page it answers:
//   "q"        keeps the documents whose searched members hold it, in any letter case
//   "sortBy"   orders them by one member ("sortDir" "asc" or "desc", in any letter case;
//              ascending when absent); without it they stay in the order they were added
//   "page"     the page of "limit" documents to answer, from 1
//   "limit"    the page's size; without it every match is on the one page
// The answer: {"success": true, "data": the page, "pageInfo": {"page", "limit", "total"}},
// "total" counting every match. A parameter that does not read is refused with 400.
class ListStep {
public:
    using Json = nlohmann::ordered_json;

    struct Fields {
        // The members "q" looks in; a number is looked at as its text.
        std::vector<std::string> searched;
        // A "sortBy" name the client uses for a member the documents keep under another
        // name (the server's "createdAt" for "created_at").
        std::map<std::string, std::string> sortNames = {};
        // Members sorted by value when they hold a number written as text ("+1.25"), as
        // powers are.
        std::set<std::string> numericTexts = {};
    };

    // `keep`, when given, narrows the documents before "q" does.
    [[nodiscard]] static Answer answer(const Json& documents, const RouteCall::Query& query, const Fields& fields,
        const std::function<bool(const Json&)>& keep = {});

    // The parameter `name` as a whole number from 1 to `most`: nothing when absent, the
    // 400 refusal when it does not read so.
    [[nodiscard]] static std::variant<std::optional<long long>, Answer> positive(
        const RouteCall::Query& query, const char* name, long long most);

    // The 400 refusal of a parameter `name` whose value is not one of `allowed`; nothing
    // when it is absent or allowed.
    [[nodiscard]] static std::optional<Answer> refuseUnknown(const RouteCall::Query& query, const char* name,
        const std::set<std::string, std::less<>>& allowed);
};

} // namespace shop_backend
