/*
 * Turns the query parameters of a register's list into a selection over stored JSON documents:
 * conditions, bound values, order and page. selection() checks paging and sorting, then
 * addSearch() and addFilters() add their conditions to one Builder, which numbers the placeholders
 * in the order values arrive. The texts of sortKeys(), kStatus and searchedText() serve both the
 * queries and the index columns. SQLite uses an index on an expression only where the query writes
 * the same expression, so a change to one of these texts calls for rebuilt indexes.
 */
#include "register_query.h"

#include "document_search.h"
#include "list_paging.h"
#include "list_step.h"

#include <array>
#include <cctype>
#include <ctime>
#include <map>
#include <optional>
#include <set>

namespace shop_backend {

namespace {

// At both limits the offset is 999999 * 100000, far inside a long long.
constexpr long long kMostRegisterRowsPerPage = 100000;
constexpr long long kMostRegisterPages = 1000000;

// The stored status under its first present name, trimmed, lower case, with the
// spellings of "completed", "ready" and "cancelled" made one.
constexpr const char* kStatus = R"sql((CASE lower(trim(coalesce(json_extract(body, '$.status'),
    json_extract(body, '$.order_status'), json_extract(body, '$.fulfillment_status'),
    json_extract(body, '$.delivery_status'), 'pending')))
  WHEN 'complete' THEN 'completed' WHEN 'done' THEN 'completed' WHEN 'delivered' THEN 'completed'
  WHEN 'deliver' THEN 'completed' WHEN 'ready for pickup' THEN 'ready' WHEN 'ready_for_pickup' THEN 'ready'
  WHEN 'canceled' THEN 'cancelled' WHEN '' THEN 'pending'
  ELSE lower(trim(coalesce(json_extract(body, '$.status'), json_extract(body, '$.order_status'),
    json_extract(body, '$.fulfillment_status'), json_extract(body, '$.delivery_status'), 'pending'))) END))sql";
// A missing or null balance counts as 0. The cast reads a text by its leading number, so "150.50"
// compares as 150.5 and a text without one as 0.
constexpr const char* kBalance = "CAST(coalesce(json_extract(body, '$.balance'), 0) AS REAL)";
// SQL counts characters from 1: "1990-03-05" gives "03-05", so the year plays no part.
constexpr const char* kBirthday = "substr(json_extract(body, '$.dob'), 6, 5)";

// The cast lets a serial stored as the number 12 and one stored as "12" compare alike. Order is
// that of text, so "10" comes before "9". A missing member reads as an empty text.
std::string textOf(const char* member)
{
    return std::string("lower(coalesce(CAST(json_extract(body, '$.") + member + "') AS TEXT), ''))";
}

// addSearch() binds its needle once for each of these when it looks member by member, so that list
// of values must grow or shrink with this one.
constexpr std::array kSearchedMembers {"name", "contact_number", "whatsapp_number", "serial"};
// Stands between the searched members in the one text the indexes keep of them, so that a
// search reads one text per record; a needle holding it is looked for member by member.
constexpr char kSearchedSeparator = '\x1f';

} // namespace

// The searched members in lower case as one text, each as textOf() reads it.
std::string RegisterQuery::searchedText()
{
    // The separator, written as char(31), keeps a needle from matching across two members: a name
    // ending in "ab" before a number starting with "12" is not found by "b1".
    std::string text;
    for (const char* member : kSearchedMembers) {
        text += (text.empty() ? "" : " || char(" + std::to_string(kSearchedSeparator) + ") || ")
            + "coalesce(CAST(json_extract(body, '$." + member + "') AS TEXT), '')";
    }
    return "lower(" + text + ")";
}

namespace {

// "created_at" and "date" share one key. The index builders keep one entry for each distinct key,
// under the first name in the map's alphabetical order, so renaming an entry here renames its
// indexes.
const std::map<std::string, std::string>& sortKeys()
{
    static const std::map<std::string, std::string> keys {
        {"created_at", "json_extract(body, '$.createdAt')"},
        {"date", "json_extract(body, '$.createdAt')"},
        {"name", textOf("name")},
        {"whatsapp_number", textOf("whatsapp_number")},
        {"serial", textOf("serial")},
        {"balance", kBalance},
        {"status", kStatus},
    };
    return keys;
}

std::optional<std::string> registerParameter(const RouteCall::Query& query, const char* name)
{
    const auto found = query.find(name);
    return found == query.end() ? std::nullopt : std::optional(found->second);
}

std::string upperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// In the shape a "9" stands for any digit and every other character for itself. The calendar is
// not checked: "2024-13-45" fits "9999-99-99".
bool hasShape(const std::string& text, std::string_view shape)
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

std::tm localDay(std::time_t when)
{
    // localtime_r() fills this local value, where localtime() would share one buffer between
    // threads.
    std::tm day {};
    localtime_r(&when, &day);
    return day;
}

std::string monthDay(const std::tm& day)
{
    std::array<char, 8> text {};
    std::strftime(text.data(), text.size(), "%m-%d", &day);
    return text.data();
}

// The "MM-dd" of each day of this week, Monday to Sunday.
std::vector<std::string> thisWeek()
{
    const std::time_t now = std::time(nullptr);
    // tm_wday counts from Sunday as 0, so this gives Monday 0 and Sunday 6. On a Wednesday it is
    // 2, and the loop runs from two days back to four days ahead.
    const int sinceMonday = (localDay(now).tm_wday + 6) % 7;
    std::vector<std::string> days;
    for (int i = 0; i < 7; ++i)
        days.push_back(monthDay(localDay(now + static_cast<std::time_t>((i - sinceMonday) * 86400))));
    return days;
}

// Gathers conditions and their bound values side by side, so that the numbers in the text match
// the positions in the list.
class Builder {
public:
    // Each "?" in the condition is numbered for one value, the first value of a selection getting
    // ?3, the next ?4. The condition must hold as many "?" as there are values; with fewer,
    // replace() throws. Client text belongs in `values`, as the condition goes into the SQL as it
    // stands.
    void add(const std::string& condition, std::vector<std::string> values = {})
    {
        std::string text = condition;
        std::size_t from = 0;
        for (auto& value : values) {
            const std::string number = "?" + std::to_string(selection.values.size() + 3);
            from = text.find('?', from);
            text.replace(from, 1, number);
            // Steps past the number just written, or the next search would find the same "?"
            // again.
            from += number.size();
            selection.values.push_back(std::move(value));
        }
        // The clause starts with " AND ", so it has to follow a condition already in the
        // statement.
        selection.where += " AND " + text;
    }

    DocumentStore::Selection selection;
};

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "q" in the records' searched text, through the trigram index of `searchedKinds` when it
// serves the needle.
void addSearch(const RouteCall::Query& query, const std::vector<std::string>& searchedKinds, Builder& builder)
{
    const auto q = registerParameter(query, "q");
    if (!q || q->empty())
        return;
    // Letters compared in lower case: lower() folds only ASCII, as the search always has.
    if (q->find(kSearchedSeparator) == std::string::npos) {
        // Without kinds to search, or when narrow() declines the needle, the condition reads the
        // searched text of each record instead. Its lower(?) folds the needle just as the searched
        // text is folded.
        if (searchedKinds.empty() || !DocumentSearch::narrow(builder.selection, searchedKinds, lowerCase(*q)))
            builder.add("instr(" + RegisterQuery::searchedText() + ", lower(?)) > 0", {*q});
    } else {
        // In the joined text a needle holding the separator could match across a boundary, so each
        // member is compared alone.
        std::string condition;
        for (const char* member : kSearchedMembers)
            condition += std::string(condition.empty() ? "(" : " OR ") + "instr(" + textOf(member) + ", lower(?)) > 0";
        builder.add(condition + ")", {*q, *q, *q, *q});
    }
}

std::optional<Answer> addFilters(const RouteCall::Query& query, Builder& builder)
{
    // Both ends count. The creation time is moved to the server's local day first, and days
    // written yyyy-MM-dd compare in calendar order as text. A record without a creation time gives
    // null and matches neither bound.
    for (const auto& [name, comparison] : {std::pair {"dateFrom", ">="}, std::pair {"dateTo", "<="}}) {
        const auto day = registerParameter(query, name);
        if (!day)
            continue;
        if (!hasShape(*day, "9999-99-99"))
            return Answer::badRequest(std::string("\"") + name + "\" must be a date written yyyy-MM-dd");
        builder.add(std::string("date(json_extract(body, '$.createdAt'), 'localtime') ") + comparison + " ?", {*day});
    }
    if (const auto day = registerParameter(query, "dueOn")) {
        if (!hasShape(*day, "9999-99-99"))
            return Answer::badRequest("\"dueOn\" must be a date written yyyy-MM-dd");
        // SQLite's date() keeps the day of a time without a zone and moves one with a zone to UTC.
        builder.add("date(json_extract(body, '$.due_date')) = ?", {*day});
    }
    // Only the stored side has its spellings made one, so the parameter must use the merged name:
    // "completed" also finds records stored as "done" or "delivered".
    if (const auto status = registerParameter(query, "status"))
        builder.add(std::string(kStatus) + " = lower(trim(?))", {*status});
    if (const auto gender = registerParameter(query, "gender"))
        builder.add("json_extract(body, '$.gender') = ?", {*gender});
    // A record with no mode, or an empty one, counts as "Self-Collection".
    if (const auto mode = registerParameter(query, "fulfillment"))
        builder.add("coalesce(nullif(json_extract(body, '$.fulfillment_mode'), ''), 'Self-Collection') = ?", {*mode});
    if (const auto birthday = registerParameter(query, "birthday")) {
        const std::time_t now = std::time(nullptr);
        if (*birthday == "today") {
            builder.add(std::string(kBirthday) + " = ?", {monthDay(localDay(now))});
        } else if (*birthday == "this_week") {
            // The seven placeholders match the seven days of thisWeek(), including those already
            // past.
            builder.add(std::string(kBirthday) + " IN (?, ?, ?, ?, ?, ?, ?)", thisWeek());
        } else if (*birthday == "this_month") {
            builder.add("substr(json_extract(body, '$.dob'), 6, 2) = ?", {monthDay(localDay(now)).substr(0, 2)});
        } else if (hasShape(*birthday, "99-99")) {
            builder.add(std::string(kBirthday) + " = ?", {*birthday});
        } else {
            return Answer::badRequest("\"birthday\" must be today, this_week, this_month or MM-dd");
        }
    }
    if (const auto balance = registerParameter(query, "balance")) {
        if (*balance == "Remaining Balance > 0")
            builder.add(std::string(kBalance) + " > 0");
        else if (*balance == "Fully Cleared (Zero Balance)")
            builder.add(std::string(kBalance) + " = 0");
        else
            return Answer::badRequest("\"balance\" must be \"Remaining Balance > 0\" or \"Fully Cleared (Zero Balance)\"");
    }
    return std::nullopt;
}

} // namespace

// One index for each distinct sort key, and one that holds a status's records in order of
// creation. With the id last, they fit the order selection() writes without a tie-break: key and
// id run the same way, so one index serves both directions when walked forwards or backwards.
std::vector<std::pair<std::string, std::string>> RegisterQuery::kindIndexColumns()
{
    std::vector<std::pair<std::string, std::string>> indexes {
        {"status_created", std::string(kStatus) + ", " + sortKeys().at("created_at") + ", id"}};
    std::set<std::string> served;
    for (const auto& [name, key] : sortKeys()) {
        if (served.insert(key).second)
            indexes.emplace_back(name, key + ", id");
    }
    return indexes;
}

// Serves the order with a tie-break, which stays ascending while key and id turn with the
// direction; hence two indexes for each key. The tie-break is set between commas, so it must not
// be empty here.
std::vector<std::pair<std::string, std::string>> RegisterQuery::indexColumns(const std::string& tieBreak)
{
    // The searched text after each order, so that a searched page is walked in the index alone.
    const std::string searched = searchedText();
    std::vector<std::pair<std::string, std::string>> indexes {{"searched", "collection, " + searched}};
    std::set<std::string> served;
    for (const auto& [name, key] : sortKeys()) {
        if (!served.insert(key).second)
            continue; // another name of a key already served
        // A walk back through the second gives the key and the id descending, the tie still ascending.
        indexes.emplace_back(name + "_ascending", key + ", " + tieBreak + ", id, " + searched);
        indexes.emplace_back(name + "_descending", key + ", " + tieBreak + " DESC, id, " + searched);
    }
    // A status's records in the order of creation, so that a deep page of them is walked to
    // in the index.
    const std::string byStatus = std::string(kStatus) + ", " + sortKeys().at("created_at") + ", " + tieBreak;
    indexes.emplace_back("status_created_ascending", byStatus + ", id");
    indexes.emplace_back("status_created_descending", byStatus + " DESC, id");
    return indexes;
}

// Answers the selection, or the first refusal met. `tieBreak` goes into the SQL text unbound, so
// it must be a column expression of the server's own and never client text.
std::variant<DocumentStore::Selection, Answer> RegisterQuery::selection(
    const RouteCall::Query& query, const std::string& tieBreak, const std::vector<std::string>& searchedKinds)
{
    const auto page = ListStep::positive(query, "page", kMostRegisterPages);
    const auto limit = ListStep::positive(query, "limit", kMostRegisterRowsPerPage);
    // Both must be cleared of refusals before the std::get calls below, which throw on a variant
    // holding an Answer.
    for (const auto* read : {&page, &limit}) {
        if (const auto* refusal = std::get_if<Answer>(read))
            return *refusal;
    }
    std::string sortBy = registerParameter(query, "sortBy").value_or("");
    // An empty "sortBy" counts as none. The client's word is only looked up; what reaches the SQL
    // is the key from the map.
    const auto key = sortKeys().find(sortBy.empty() ? "created_at" : sortBy);
    if (key == sortKeys().end())
        return Answer::badRequest("\"sortBy\" must be one of created_at, date, name, whatsapp_number, serial, balance, status");
    // The direction is written into the SQL itself, so nothing but these two words may pass.
    // Letter case is free, but an empty "sortDir" is refused, unlike an empty "sortBy".
    const std::string direction = upperCase(registerParameter(query, "sortDir").value_or("ASC"));
    if (direction != "ASC" && direction != "DESC")
        return Answer::badRequest("\"sortDir\" must be ASC or DESC");

    Builder builder;
    addSearch(query, searchedKinds, builder);
    if (auto refusal = addFilters(query, builder))
        return std::move(*refusal);
    DocumentStore::Selection selection = std::move(builder.selection);
    // The id breaks ties, so that pages never share or skip a record.
    selection.orderBy = key->second + " " + direction + (tieBreak.empty() ? "" : ", " + tieBreak) + ", id " + direction;
    const long long size = ListPaging::rowsOf(std::get<std::optional<long long>>(limit));
    selection.limit = size;
    // Pages count from 1: page 3 with 50 rows skips 100, and a missing page skips none.
    selection.offset = (std::get<std::optional<long long>>(page).value_or(1) - 1) * size;
    return selection;
}

} // namespace shop_backend
