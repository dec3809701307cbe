#include "list_step.h"

#include "document_search.h"
#include "list_key_sql.h"
#include "list_paging.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <variant>

namespace shop_backend {

namespace {

// Stands between the searched members' texts in the one text the trigram index keeps.
constexpr char kMembersApart = '\x1f';

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::string> parameter(const RouteCall::Query& query, const char* name)
{
    const auto found = query.find(name);
    return found == query.end() ? std::nullopt : std::optional(found->second);
}

// An index name made of the collection's path and `what`.
std::string indexName(const std::string& collection, const std::string& what)
{
    std::string name = "list";
    for (const char c : collection + "_" + what)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
    return name;
}

} // namespace

ListStep::ListStep(DocumentStore& documents, std::string collection, Fields fields, RowOf rowOf)
    : documents_(documents)
    , collection_(std::move(collection))
    , fields_(std::move(fields))
    , rowOf_(std::move(rowOf))
{
    // The searched texts after each key, so that a searched page and its count are read
    // from the index alone; the id after the key keeps equal keys in the order added.
    const std::string searched = fields_.searched.empty() ? std::string() : ", " + searchTexts();
    documents_.addIndex(indexName(collection_, "by_id"), collection_, "id" + searched);
    for (const std::string& sortBy : fields_.indexedSorts)
        documents_.addIndex(indexName(collection_, "by_" + sortBy), collection_, *sortKey(sortBy) + ", id" + searched);
    if (!fields_.searched.empty())
        documents_.addSearchIndex(collection_, searchedTogether());
}

std::variant<std::optional<long long>, Answer> ListStep::positive(
    const RouteCall::Query& query, const char* name, long long most)
{
    const auto text = parameter(query, name);
    if (!text)
        return std::nullopt;
    long long value = 0;
    const char* end = text->data() + text->size();
    const auto read = std::from_chars(text->data(), end, value);
    if (text->empty() || read.ec != std::errc {} || read.ptr != end || value < 1 || value > most)
        return Answer::badRequest(
            std::string("\"") + name + "\" must be a whole number from 1 to " + std::to_string(most));
    return value;
}

Answer ListStep::answer(
    const std::string& shop, const RouteCall::Query& query, const DocumentStore::Selection& narrowing) const
{
    auto paging = ListPaging::of(query, fields_.mostPerPage);
    if (auto* refusal = std::get_if<Answer>(&paging))
        return std::move(*refusal);

    DocumentStore::Selection selection {narrowing.where, narrowing.values};
    const std::string needle = fields_.searchParameter.empty()
        ? std::string()
        : lowerCase(parameter(query, fields_.searchParameter.c_str()).value_or(std::string()));
    // A needle without the separator of the members' texts is in their one text just when it
    // is in one of them: the trigram index then finds its documents alone.
    const bool indexed = !fields_.searched.empty() && needle.find(kMembersApart) == std::string::npos
        && DocumentSearch::narrow(selection, {collection_}, needle);
    if (!needle.empty() && !indexed) {
        selection.values.push_back(needle);
        // As bytes, as the texts were searched before they were SQL's.
        const std::string bound = "CAST(?" + std::to_string(selection.values.size() + 2) + " AS BLOB)";
        std::string anyHolds;
        for (const std::string& member : fields_.searched)
            anyHolds += (anyHolds.empty() ? "" : " OR ") + ("instr(CAST(" + ListKeySql::searchText(member) + " AS BLOB), " + bound + ") > 0");
        // A member's text stands in the stored JSON text as it is, unless it needed escaping
        // (quotes, backslashes, control characters): a needle without those that the whole
        // text lacks is in no member, which spares most documents their reads of members.
        const bool writtenAsIs = std::ranges::none_of(
            needle, [](unsigned char c) { return c == '"' || c == '\\' || c < 0x20; });
        const std::string inText = writtenAsIs ? "instr(CAST(lower(body) AS BLOB), " + bound + ") > 0 AND " : "";
        selection.where
            = "(" + selection.where + ") AND " + inText + "(" + (anyHolds.empty() ? "0" : anyHolds) + ")";
    }
    const ListPaging& page = std::get<ListPaging>(paging);
    page.arrange(
        selection, [this](const std::string& sortBy) { return sortKey(sortBy).value_or("NULL"); }, "id");
    return page.answer(documents_.select({shop, collection_}, selection), rowOf_);
}

std::optional<std::string> ListStep::sortKey(const std::string& sortBy) const
{
    static const std::map<std::string, std::vector<std::string>> everyListsNames {
        {"id", {"id", "_id"}}, {"_id", {"_id"}}};
    const auto own = fields_.sortNames.find(sortBy);
    const auto shared = everyListsNames.find(sortBy);
    const std::vector<std::string> sources = own != fields_.sortNames.end() ? own->second
        : shared != everyListsNames.end()                                    ? shared->second
                                                                             : std::vector {sortBy};
    if (!std::ranges::all_of(sources, ListKeySql::isPlainName))
        return std::nullopt;
    return ListKeySql::sortKey(sources, fields_.numericTexts.contains(sources.front()));
}

std::string ListStep::searchedTogether() const
{
    std::string texts;
    for (const std::string& member : fields_.searched) {
        texts += (texts.empty() ? "" : " || char(" + std::to_string(kMembersApart) + ") || ")
            + ("coalesce(" + ListKeySql::searchText(member) + ", '')");
    }
    return texts;
}

std::string ListStep::searchTexts() const
{
    std::string texts;
    for (const std::string& member : fields_.searched)
        texts += (texts.empty() ? "" : ", ") + ListKeySql::searchText(member);
    return texts;
}

std::optional<Answer> ListStep::refuseUnknown(const RouteCall::Query& query, const char* name,
    const std::set<std::string, std::less<>>& allowed)
{
    const auto found = query.find(name);
    if (found == query.end() || allowed.contains(found->second))
        return std::nullopt;
    return Answer::badRequest(std::string("\"") + name + "\" is not one of the accepted values");
}

} // namespace shop_backend
