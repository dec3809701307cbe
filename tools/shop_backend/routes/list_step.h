#pragma once

#include "answer.h"
#include "document_store.h"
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
//   "q"        keeps the documents whose searched members hold it, in any letter case (a
//              list may name this parameter otherwise: Fields::searchParameter)
//   "sortBy"   orders them by one member of the rows ("sortDir" "asc" or "desc", in any
//              letter case; ascending when absent): absent and null first, then numbers
//              by value, then texts without letter case; equal keys in the order the
//              documents were added (reversed with the rest when descending). Without it
//              they stay in the order they were added.
//   "page"     the page of "limit" documents to answer, from 1
//   "limit"    the page's size, up to Fields::mostPerPage; a page holds at most
//              ListPaging::kMostRows rows, as many without it
// (the paging, its refusals and the answer's shape are ListPaging's)
// The answer: {"success": true, "data": the page, "pageInfo": {"page", "limit", "total"}},
// "total" counting every match. A parameter that does not read is refused with 400.
// Each request reads only its page from the store, searched, ordered and counted by SQL
// through the collection's indexes, so a write costs the next list nothing.
class ListStep {
public:
    using Json = nlohmann::ordered_json;

    struct Fields {
        // The members "q" looks in; a number is looked at as its text.
        std::vector<std::string> searched;
        // A row member the documents keep under other names: read from the first of them
        // a document holds ("createdAt" for "created_at"). "id" is the client's id, else
        // the server's "_id".
        std::map<std::string, std::vector<std::string>> sortNames = {};
        // Members sorted by value when they hold a number written as text ("+1.25"), as
        // powers are.
        std::set<std::string> numericTexts = {};
        // The "sortBy" names the clients ask for, each kept in order by an index.
        std::vector<std::string> indexedSorts = {};
        // Empty when the list searches through its narrowing instead.
        std::string searchParameter = "q";
        long long mostPerPage = 1000;
    };
    // A stored document as the list shows it.
    using RowOf = std::function<Json(const Json& document)>;

    // Makes the collection's indexes when the store lacks them.
    ListStep(DocumentStore& documents, std::string collection, Fields fields, RowOf rowOf);

    // `narrowing` (its `where` and `values` only), when given, narrows the documents
    // before "q" does.
    [[nodiscard]] Answer answer(const std::string& shop, const RouteCall::Query& query,
        const DocumentStore::Selection& narrowing = {}) const;

    // The parameter `name` as a whole number from 1 to `most`: nothing when absent, the
    // 400 refusal when it does not read so.
    [[nodiscard]] static std::variant<std::optional<long long>, Answer> positive(
        const RouteCall::Query& query, const char* name, long long most);

    // The 400 refusal of a parameter `name` whose value is not one of `allowed`; nothing
    // when it is absent or allowed.
    [[nodiscard]] static std::optional<Answer> refuseUnknown(const RouteCall::Query& query, const char* name,
        const std::set<std::string, std::less<>>& allowed);

private:
    // The order key of the row member `sortBy`, or nothing for a name SQL cannot spell.
    [[nodiscard]] std::optional<std::string> sortKey(const std::string& sortBy) const;
    // The searched members' texts, in the order the indexes keep them.
    [[nodiscard]] std::string searchTexts() const;
    // The same as one text, as the trigram index keeps it.
    [[nodiscard]] std::string searchedTogether() const;

    DocumentStore& documents_;
    std::string collection_;
    Fields fields_;
    RowOf rowOf_;
};

} // namespace shop_backend
