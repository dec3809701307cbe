#include "list_step.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <variant>

namespace shop_backend {

namespace {

using Json = ListStep::Json;

constexpr long long kMostPerPage = 1000;
constexpr long long kMostPages = 1000000;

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

// Whether `text` holds `needle` (lower case) in any letter case, without a lower-case copy.
bool holds(const std::string& text, const std::string& needle)
{
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(), [](unsigned char a, unsigned char b) {
        return std::tolower(a) == b;
    }) != text.end();
}

bool matches(const Json& document, const std::string& needle, const std::vector<std::string>& searched)
{
    return std::any_of(searched.begin(), searched.end(), [&](const std::string& name) {
        const auto member = document.find(name);
        if (member == document.end())
            return false;
        if (member->is_string())
            return holds(member->get_ref<const std::string&>(), needle);
        return member->is_number() && member->dump().find(needle) != std::string::npos;
    });
}

// A document's sort key, read once: absent and null first, then numbers by value, then
// texts in letter order without case; equal keys in the order the documents were added.
struct SortKey {
    const Json* document;
    int rank;
    double number;
    std::string text;
    std::ptrdiff_t added;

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

// A number written as text, an optional "+" before it; nothing when the whole text is no number.
std::optional<double> numberInText(const std::string& text)
{
    const std::size_t start = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data() + start, end, value);
    if (start == text.size() || read.ec != std::errc {} || read.ptr != end)
        return std::nullopt;
    return value;
}

const Json* memberOf(const Json& document, const std::string& name)
{
    const auto found = document.find(name);
    return found == document.end() ? nullptr : &*found;
}

} // namespace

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

Answer ListStep::answer(const Json& documents, const RouteCall::Query& query, const Fields& fields,
    const std::function<bool(const Json&)>& keep)
{
    const auto page = positive(query, "page", kMostPages);
    const auto limit = positive(query, "limit", kMostPerPage);
    for (const auto* read : {&page, &limit}) {
        if (const auto* refusal = std::get_if<Answer>(read))
            return *refusal;
    }
    const std::string direction = lowerCase(parameter(query, "sortDir").value_or("asc"));
    if (direction != "asc" && direction != "desc")
        return Answer::badRequest("\"sortDir\" must be asc or desc");

    std::vector<const Json*> kept;
    const std::string needle = lowerCase(parameter(query, "q").value_or(std::string()));
    for (const Json& document : documents) {
        if ((!keep || keep(document)) && (needle.empty() || matches(document, needle, fields.searched)))
            kept.push_back(&document);
    }
    if (const auto sortBy = parameter(query, "sortBy"); sortBy && !sortBy->empty()) {
        const auto alias = fields.sortNames.find(*sortBy);
        const std::string member = alias == fields.sortNames.end() ? *sortBy : alias->second;
        // Equal keys keep the order they were added in (the documents' own order), reversed
        // with the rest when descending.
        const bool numericText = fields.numericTexts.contains(member);
        std::vector<SortKey> keys;
        keys.reserve(kept.size());
        for (const Json* document : kept) {
            const Json* key = memberOf(*document, member);
            std::optional<double> number;
            if (key && key->is_number())
                number = key->get<double>();
            else if (key && key->is_string() && numericText)
                number = numberInText(key->get_ref<const std::string&>());
            const int rank = !key || key->is_null() ? 0 : number ? 1 : 2;
            keys.push_back({document, rank, number.value_or(0.0),
                rank == 2 ? lowerCase(key->is_string() ? key->get<std::string>() : key->dump()) : std::string(),
                document - &documents.front()});
        }
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size(); ++i)
            kept[i] = keys[i].document;
        if (direction == "desc")
            std::reverse(kept.begin(), kept.end());
    }

    const auto total = static_cast<long long>(kept.size());
    const long long number = std::get<std::optional<long long>>(page).value_or(1);
    const long long size = std::get<std::optional<long long>>(limit).value_or(std::max(total, 1LL));
    Json data = Json::array();
    for (long long i = (number - 1) * size; i < std::min(total, number * size); ++i)
        data.push_back(*kept[static_cast<std::size_t>(i)]);
    return {200,
        {{"success", true}, {"data", std::move(data)},
            {"pageInfo", {{"page", number}, {"limit", size}, {"total", total}}}}};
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
