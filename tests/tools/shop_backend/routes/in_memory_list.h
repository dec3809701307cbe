#pragma once

#include "answer.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

// The list step as the backend took it before its lists were read by SQL: every row of a
// shop in memory, searched, sorted and cut there. The answers of the SQL lists are held
// against it, byte for byte.
class InMemoryList {
public:
    using Json = nlohmann::ordered_json;

    struct Fields {
        std::vector<std::string> searched;
        // A "sortBy" name for a member the rows keep under another name.
        std::map<std::string, std::string> sortNames = {};
        std::set<std::string> numericTexts = {};
    };

    // `rows` in the order they were added; "page" and "limit" are taken as valid.
    [[nodiscard]] static shop_backend::Answer answer(
        const Json& rows, const shop_backend::RouteCall::Query& query, const Fields& fields);
};
