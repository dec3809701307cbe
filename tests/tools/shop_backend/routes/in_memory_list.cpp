/*
 * Filters, sorts and pages a JSON array of rows held in memory and answers with one page and the
 * total. The search text and the sorting parameters come from the query, while the caller's fields
 * say which members are searched, which sort names stand for others and which texts sort as
 * numbers. The steps work on pointers into the caller's array, so rows are copied only for the
 * page that is returned. Filtering comes before counting, so the total covers all matches, not
 * just the page.
 */
#include "in_memory_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

using Json = InMemoryList::Json;

// The cast to unsigned char is needed: std::tolower is undefined for negative values, which bytes
// beyond ASCII can be.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::string> parameter(const shop_backend::RouteCall::Query& query, const char* name)
{
    const auto found = query.find(name);
    return found == query.end() ? std::nullopt : std::optional(found->second);
}

// Only the searched text is lowered while comparing, so the needle must be in lower case already.
bool holds(const std::string& text, const std::string& needle)
{
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](unsigned char a, unsigned char b) {
        return std::tolower(a) == b;
    }) != text.end();
}

bool matches(const Json& row, const std::string& needle, const std::vector<std::string>& searched)
{
    return std::any_of(searched.begin(), searched.end(), [&](const std::string& name) {
        const auto member = row.find(name);
        if (member == row.end())
            return false;
        if (member->is_string())
            return holds(member->get_ref<const std::string&>(), needle);
        // Numbers are searched by their JSON text, so "50" finds 1500.0.
        return member->is_number() && member->dump().find(needle) != std::string::npos;
    });
}

struct SortKey {
    const Json* row;
    int rank;
    double number;
    std::string text;
    std::ptrdiff_t added;

    // Missing or null values (rank 0) come before numbers (1), and numbers before texts (2). Equal
    // keys fall back to the row's place in the array, which keeps std::sort's result definite.
    bool operator<(const SortKey& other) const
    {
        if (rank != other.rank)
            return rank < other.rank;
        if (rank == 1 && number != other.number)
            return number < other.number;
        if (rank == 2 && text != other.text)
            return text < other.text;
        return added < other.added;
    }
};

std::optional<double> numberInText(const std::string& text)
{
    // std::from_chars does not accept a leading plus, so it is skipped: "+1.25" reads as 1.25.
    // Text left over, as in "1.5x", makes it no number.
    const std::size_t start = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data() + start, end, value);
    if (start == text.size() || read.ec != std::errc {} || read.ptr != end)
        return std::nullopt;
    return value;
}

long long number(const std::optional<std::string>& text, long long otherwise)
{
    return text ? std::stoll(*text) : otherwise;
}

} // namespace

shop_backend::Answer InMemoryList::answer(
    const Json& rows, const shop_backend::RouteCall::Query& query, const Fields& fields)
{
    std::vector<const Json*> kept;
    const std::string needle = lowerCase(parameter(query, "q").value_or(std::string()));
    for (const Json& row : rows) {
        if (needle.empty() || matches(row, needle, fields.searched))
            kept.push_back(&row);
    }
    if (const auto sortBy = parameter(query, "sortBy"); sortBy && !sortBy->empty()) {
        const auto alias = fields.sortNames.find(*sortBy);
        const std::string member = alias == fields.sortNames.end() ? *sortBy : alias->second;
        const bool numericText = fields.numericTexts.contains(member);
        std::vector<SortKey> keys;
        for (const Json* row : kept) {
            const auto found = row->find(member);
            const Json* key = found == row->end() ? nullptr : &*found;
            std::optional<double> value;
            if (key && key->is_number())
                value = key->get<double>();
            else if (key && key->is_string() && numericText)
                value = numberInText(key->get_ref<const std::string&>());
            const int rank = !key || key->is_null() ? 0 : value ? 1 : 2;
            keys.push_back({row, rank, value.value_or(0.0),
                rank == 2 ? lowerCase(key->is_string() ? key->get<std::string>() : key->dump()) : std::string(),
                row - &rows.front()});
        }
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size(); ++i)
            kept[i] = keys[i].row;
        // Reversing turns the whole order round, so rows without the value come last and equal
        // rows appear latest first.
        if (lowerCase(parameter(query, "sortDir").value_or("asc")) == "desc")
            std::reverse(kept.begin(), kept.end());
    }
    const auto total = static_cast<long long>(kept.size());
    const long long page = number(parameter(query, "page"), 1);
    // No page holds more than the largest page, asked for or not.
    constexpr long long kLargestPage = 10000;
    const long long size = std::min(number(parameter(query, "limit"), kLargestPage), kLargestPage);
    Json data = Json::array();
    // Page 2 of size 2 with 3 matches runs from 2 up to 3 and gives one row; a page past the end
    // gives an empty array.
    for (long long i = (page - 1) * size; i < std::min(total, page * size); ++i)
        data.push_back(*kept[static_cast<std::size_t>(i)]);
    return {200,
        {{"success", true}, {"data", std::move(data)},
            {"pageInfo", {{"page", page}, {"limit", size}, {"total", total}}}}};
}
