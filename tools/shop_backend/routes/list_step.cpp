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

std::string searchableText(const Json& value)
{
    if (value.is_string())
        return lowerCase(value.get<std::string>());
    if (value.is_number())
        return value.dump();
    return {};
}

bool matches(const Json& document, const std::string& needle, const std::vector<std::string>& searched)
{
    return std::any_of(searched.begin(), searched.end(), [&](const std::string& name) {
        const auto member = document.find(name);
        return member != document.end() && searchableText(*member).find(needle) != std::string::npos;
    });
}

// Absent and null first, then numbers by value, then texts in letter order without case.
bool before(const Json* left, const Json* right)
{
    const auto rank = [](const Json* value) { return !value || value->is_null() ? 0 : value->is_number() ? 1 : 2; };
    if (rank(left) != rank(right))
        return rank(left) < rank(right);
    if (rank(left) == 0)
        return false;
    if (rank(left) == 1)
        return left->get<double>() < right->get<double>();
    return lowerCase(left->is_string() ? left->get<std::string>() : left->dump())
        < lowerCase(right->is_string() ? right->get<std::string>() : right->dump());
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

Answer ListStep::answer(const Json& documents, const RouteCall::Query& query, const Fields& fields)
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
        if (needle.empty() || matches(document, needle, fields.searched))
            kept.push_back(&document);
    }
    if (const auto sortBy = parameter(query, "sortBy"); sortBy && !sortBy->empty()) {
        const auto alias = fields.sortNames.find(*sortBy);
        const std::string member = alias == fields.sortNames.end() ? *sortBy : alias->second;
        // Equal keys keep the order they were added in (the documents' own order), reversed
        // with the rest when descending.
        const auto added = [&](const Json* document) { return document - &documents.front(); };
        std::sort(kept.begin(), kept.end(), [&](const Json* left, const Json* right) {
            const Json* leftKey = memberOf(*left, member);
            const Json* rightKey = memberOf(*right, member);
            if (before(leftKey, rightKey) || before(rightKey, leftKey))
                return before(leftKey, rightKey);
            return added(left) < added(right);
        });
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

} // namespace shop_backend
