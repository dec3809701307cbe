/*
 * Turns the register's query parameters into a WHERE condition with bound values, or into a
 * refusal. The list's condition starts from the one for type and period and adds the search to it,
 * so the two filter alike. The text of a parameter is bound as a value and not written into the
 * SQL, which is put together from fixed conditions, column names and parameter numbers.
 */
#include "sale_filter.h"

#include "list_step.h"
#include "sale_facts.h"

#include <cctype>
#include <string_view>

namespace shop_backend {

namespace {

// A 9 in the shape stands for one digit and every other character for itself; the lengths must
// match too.
bool hasShape(std::string_view text, std::string_view shape)
{
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == '9' ? !digit : text[i] != shape[i])
            return false;
    }
    return true;
}

// Every "?" of `condition` without a number stands for `value`, bound after the
// selection's others.
void addCondition(DocumentStore::Selection& selection, const std::string& condition, std::string value)
{
    selection.values.push_back(std::move(value));
    // The value is already pushed, so the first one gets ?3: ?1 is the shop and ?2 is left for the
    // collection.
    const std::string parameter = "?" + std::to_string(selection.values.size() + 2);
    std::string written;
    for (std::size_t i = 0; i < condition.size(); ++i) {
        const bool numbered = i + 1 < condition.size() && std::isdigit(static_cast<unsigned char>(condition[i + 1]));
        written += condition[i] == '?' && !numbered ? parameter : std::string(1, condition[i]);
    }
    // Joined by AND, so a condition with an OR at its top level needs its own parentheses.
    selection.where += " AND " + written;
}

// Digits after a point, and nothing else.
bool isFraction(std::string_view text)
{
    if (text.size() < 2 || text.front() != '.')
        return false;
    for (const char c : text.substr(1)) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> SaleFilter::bound(const std::string& text, bool endOfDay)
{
    const std::string_view whole(text);
    const std::string_view day = whole.substr(0, 10);
    if (!hasShape(day, "9999-99-99"))
        return std::nullopt;
    if (whole.size() == day.size())
        return std::string(day) + (endOfDay ? "T23:59:59" : "T00:00:00");
    // The text is longer than ten characters here, so index 10 exists and substr(11) below is
    // valid, though it may be empty.
    if (whole[10] != 'T' && whole[10] != ' ')
        return std::nullopt;
    const std::string_view time = whole.substr(11);
    if (hasShape(time, "99:99"))
        return std::string(day) + "T" + std::string(time) + ":00";
    // "2024-03-05 14:30:15.250" becomes "2024-03-05T14:30:15"; the fraction is dropped because the
    // stored key ends at the second.
    if (hasShape(time.substr(0, 8), "99:99:99") && (time.size() == 8 || isFraction(time.substr(8))))
        return std::string(day) + "T" + std::string(time.substr(0, 8));
    return std::nullopt;
}

std::variant<DocumentStore::Selection, Answer> SaleFilter::narrowing(const RouteCall::Query& query)
{
    if (auto refusal
        = ListStep::refuseUnknown(query, "type", {"all", "prescription", "repairing", "product", "expense"}))
        return std::move(*refusal);
    DocumentStore::Selection selection;
    if (const auto type = query.find("type"); type != query.end() && type->second != "all")
        addCondition(selection, "type = ?", type->second);
    // Both ends are inclusive, and comparing as text gives the order of time because bound writes
    // each time at the same width.
    for (const auto& [name, isEnd] : {std::pair {"from", false}, std::pair {"to", true}}) {
        const auto given = query.find(name);
        if (given == query.end() || given->second.empty())
            continue;
        const auto time = SaleFilter::bound(given->second, isEnd);
        if (!time)
            return Answer::badRequest(std::string("\"") + name + "\" must be a date, or a date and time");
        addCondition(selection, std::string("time_key") + (isEnd ? " <= ?" : " >= ?"), *time);
    }
    return selection;
}

std::variant<DocumentStore::Selection, Answer> SaleFilter::listNarrowing(const RouteCall::Query& query)
{
    std::string needle;
    if (const auto search = query.find("search"); search != query.end()) {
        for (const char c : search->second)
            needle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto narrowed = narrowing(query);
    auto* selection = std::get_if<DocumentStore::Selection>(&narrowed);
    // A refusal passes through unchanged, as does a selection with nothing to search for.
    if (!selection || needle.empty())
        return narrowed;
    // As bytes, as the texts were searched before they were SQL's.
    const auto holds
        = [](const std::string& column) { return "instr(CAST(" + column + " AS BLOB), CAST(? AS BLOB)) > 0"; };
    // Only a needle holding the members' separator can stand in their joined text without
    // standing in one of them.
    std::string anyHolds;
    if (needle.find('\x1f') != std::string::npos) {
        for (const std::string& member : SaleFacts::searchedMembers())
            anyHolds += (anyHolds.empty() ? " AND (" : " OR ") + holds(member + "_text");
        anyHolds += ")";
    }
    // Each "?" here gets the same number, so the needle is bound once however many columns are
    // looked in.
    addCondition(*selection, holds("searched") + anyHolds, needle);
    return narrowed;
}

} // namespace shop_backend
