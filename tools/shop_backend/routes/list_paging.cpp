/*
 * Reads the paging parameters of a list request, writes them into a store selection as order,
 * limit and offset, and wraps the page found in the answer. A ListPaging comes from of, which has
 * checked its values, so arrange and answer use them without checking again.
 */
#include "list_paging.h"

#include "list_step.h"

#include <algorithm>
#include <cctype>

namespace shop_backend {

namespace {

// Bounds the offset too: page 1000000 with 10000 rows starts at 9999990000, which fits a long long
// but not 32 bits.
constexpr long long kMostPages = 1000000;

std::string pagingParameter(const RouteCall::Query& query, const char* name)
{
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

} // namespace

long long ListPaging::rowsOf(std::optional<long long> limit)
{
    // An absent limit gives 10000, as does 25000; 50 stays 50.
    return std::min(limit.value_or(kMostRows), kMostRows);
}

std::variant<ListPaging, Answer> ListPaging::of(const RouteCall::Query& query, long long mostPerPage)
{
    const auto page = ListStep::positive(query, "page", kMostPages);
    const auto limit = ListStep::positive(query, "limit", mostPerPage);
    for (const auto* read : {&page, &limit}) {
        if (const auto* refusal = std::get_if<Answer>(read))
            return *refusal;
    }
    // Only an absent direction means ascending; one given but empty is refused below.
    std::string direction = query.contains("sortDir") ? pagingParameter(query, "sortDir") : "asc";
    std::transform(direction.begin(), direction.end(), direction.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (direction != "asc" && direction != "desc")
        return Answer::badRequest("\"sortDir\" must be asc or desc");
    ListPaging paging;
    paging.page_ = std::get<std::optional<long long>>(page).value_or(1);
    paging.limit_ = rowsOf(std::get<std::optional<long long>>(limit));
    paging.sortBy_ = pagingParameter(query, "sortBy");
    paging.direction_ = direction == "desc" ? " DESC" : " ASC";
    return paging;
}

void ListPaging::arrange(DocumentStore::Selection& selection, const KeyOf& keyOf, const std::string& rowId) const
{
    // The direction carries its own leading space and is given to both keys, as in "key DESC, id
    // DESC". Page 3 of 50 rows skips 100.
    selection.orderBy = sortBy_.empty() ? rowId : keyOf(sortBy_) + direction_ + ", " + rowId + direction_;
    selection.limit = limit_;
    selection.offset = (page_ - 1) * limit_;
}

Answer ListPaging::answer(DocumentStore::Page found, const RowOf& rowOf) const
{
    Json data = Json::array();
    for (Json& document : found.documents) {
        data.push_back(rowOf(document));
        document = nullptr;
    }
    return {200,
        {{"success", true}, {"data", std::move(data)},
            {"pageInfo",
                {{"page", page_}, {"limit", limit_}, {"total", found.total}}}}};
}

} // namespace shop_backend
