#pragma once

#include "answer.h"
#include "document_store.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace shop_backend {

// The page a list request asks for, as ListStep reads it: "page" from 1, "limit" up to a
// list's most, "sortBy" and "sortDir" ("asc" or "desc" in any letter case; ascending when
// absent). A page holds at most kMostRows rows, however many "limit" asks for and when it
// is absent; its "total" still counts every match, so a caller sees that there are more.
class ListPaging {
public:
    using Json = nlohmann::ordered_json;
    using RowOf = std::function<Json(const Json& document)>;
    using KeyOf = std::function<std::string(const std::string& sortBy)>;

    // A page of the whole shop's records held at once took the backend past 500 MB; the
    // program's own largest page is a customer export's 10,000.
    static constexpr long long kMostRows = 10000;

    // The rows of a page that asks for `limit` (nothing when it is absent).
    [[nodiscard]] static long long rowsOf(std::optional<long long> limit);

    // The paging `query` asks for, or the 400 refusal of a parameter that does not read.
    [[nodiscard]] static std::variant<ListPaging, Answer> of(const RouteCall::Query& query, long long mostPerPage);

    // Orders `selection` by what `keyOf` makes of "sortBy" (fixed SQL), equal keys by
    // `rowId` the same way; without "sortBy" by `rowId` alone, ascending. Then limits it
    // to the page.
    void arrange(DocumentStore::Selection& selection, const KeyOf& keyOf, const std::string& rowId) const;

    // {"success": true, "data": each of `found`'s documents as `rowOf` shows it,
    //  "pageInfo": {"page", "limit", "total"}}; each document goes once its row is made, so a
    // page holds one copy of them at a time.
    [[nodiscard]] Answer answer(DocumentStore::Page found, const RowOf& rowOf) const;

private:
    long long page_ = 1;
    long long limit_ = kMostRows;
    std::string sortBy_;
    std::string direction_;
};

} // namespace shop_backend
