/*
 * Turns the query of an audit read into the scope the stores search by. The offsets are read
 * first, because the shop's present day depends on them; then the range is resolved to a first and
 * a last day, and those become UTC instants. The scope carries both forms, the instants and the
 * plain day texts, since some records are chosen by server time and others by business day. A
 * value that cannot be read ends the work with a 400 answer.
 */
#include "audit_period.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace shop_backend {

namespace {

using namespace std::chrono;

// The shops of the world lie between UTC-12:00 and UTC+14:00.
constexpr int widestOffset = 14 * 60;

// Keeps an absent key apart from one given without a value: the first may take a default, the
// second goes on to be parsed.
std::optional<std::string> queryValue(const RouteCall& call, const char* name)
{
    const auto found = call.query.find(name);
    return found == call.query.end() ? std::nullopt : std::optional(found->second);
}

// The whole text must be one number that fits an int, so "12a" and an empty text give nothing. A
// minus is read but a plus is not: "-300" passes and "+120" does not.
std::optional<int> wholeNumber(std::string_view text)
{
    int number = 0;
    const auto* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, number);
    return read.ec == std::errc {} && read.ptr == end && !text.empty() ? std::optional(number) : std::nullopt;
}

// "yyyy-MM-dd" as a day; nothing for any other text.
std::optional<sys_days> dayOf(const std::string& text)
{
    // The fixed length and dash positions make the three substr calls below stay within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = wholeNumber(std::string_view(text).substr(0, 4));
    const auto month = wholeNumber(std::string_view(text).substr(5, 2));
    const auto day = wholeNumber(std::string_view(text).substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const year_month_day date {std::chrono::year {*year}, std::chrono::month {static_cast<unsigned>(*month)},
        std::chrono::day {static_cast<unsigned>(*day)}};
    // Without ok(), a day such as 2023-02-30 would convert silently to 2 March.
    return date.ok() ? std::optional<sys_days>(date) : std::nullopt;
}

std::string dayText(sys_days day)
{
    const year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The server time (ISO-8601 UTC, as documents are stamped) of the shop's midnight
// starting `day`.
std::string midnightUtc(sys_days day, int offsetMinutes)
{
    // East is positive, so the offset is subtracted: midnight of 2024-05-10 at offset 120 is
    // 2024-05-09T22:00 UTC. The date is therefore taken again from the moment, not from `day`.
    const sys_time<minutes> moment = sys_time<minutes>(day) - minutes(offsetMinutes);
    const sys_days date = floor<days>(moment);
    const hh_mm_ss time(moment - date);
    char text[32];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:00.000Z", dayText(date).c_str(),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

// Both ends are included, so a single day has first equal to last.
struct Days {
    sys_days first;
    sys_days last;
};

// A missing "range" becomes an empty text, matches no name and is refused. "last7" counts today as
// one of the seven: on the 10th it runs from the 4th to the 10th. "month" stops at today, not at
// the month's end.
std::variant<Days, Answer> daysOf(const RouteCall& call, sys_days today)
{
    const std::string range = queryValue(call, "range").value_or("");
    if (range == "today")
        return Days {today, today};
    if (range == "yesterday")
        return Days {today - days(1), today - days(1)};
    if (range == "last7")
        return Days {today - days(6), today};
    if (range == "month")
        return Days {sys_days(year_month_day(today).year() / year_month_day(today).month() / 1), today};
    if (range != "custom")
        return Answer::badRequest("\"range\" must be today, yesterday, last7, month or custom");
    const auto from = dayOf(queryValue(call, "from").value_or(""));
    const auto toText = queryValue(call, "to");
    // Only an absent "to" falls back to "from"; one that is given but malformed stays empty and is
    // refused below.
    const auto to = toText ? dayOf(*toText) : from;
    if (!from || !to)
        return Answer::badRequest("A custom range needs \"from\" and may have \"to\", each as yyyy-MM-dd");
    if (*to < *from)
        return Answer::badRequest("\"to\" must not come before \"from\"");
    return Days {*from, *to};
}

// The offset `name` gives, `fallback` when it is not given; nothing for one past the zones.
std::optional<int> offsetOf(const RouteCall& call, const char* name, int fallback)
{
    const auto text = queryValue(call, name);
    if (!text)
        return fallback;
    const auto read = wholeNumber(*text);
    // A malformed or too wide offset gives nothing instead of the fallback, so the caller can
    // refuse it.
    if (!read || *read < -widestOffset || *read > widestOffset)
        return std::nullopt;
    return read;
}

} // namespace

std::variant<AuditStore::Scope, Answer> AuditPeriod::scopeOf(const RouteCall& call, system_clock::time_point now)
{
    const auto offset = offsetOf(call, "tz_offset_min", 0);
    // The value_or(0) only lets the reading continue; a bad "tz_offset_min" is still refused by
    // the check below.
    const auto firstOffset = offsetOf(call, "from_offset_min", offset.value_or(0));
    const auto endOffset = offsetOf(call, "to_offset_min", offset.value_or(0));
    if (!offset || !firstOffset || !endOffset)
        return Answer::badRequest(
            "\"tz_offset_min\", \"from_offset_min\" and \"to_offset_min\" must be whole minutes from -840 to 840");
    // The offset is added before rounding down to a day: 23:30 UTC at offset 60 is 00:30 at the
    // shop, already the next day.
    sys_days today = floor<days>(time_point_cast<minutes>(now) + minutes(*offset));
    if (const auto asOf = queryValue(call, "as_of")) {
        const auto day = dayOf(*asOf);
        if (!day)
            return Answer::badRequest("\"as_of\" must be a day as yyyy-MM-dd");
        today = *day;
    }
    auto days = daysOf(call, today);
    if (auto* refusal = std::get_if<Answer>(&days))
        return std::move(*refusal);
    const auto [first, last] = std::get<Days>(days);
    // Three cases reach the scope: no value for everybody's records, an id for one person's, and a
    // present but empty text for those that name nobody.
    auto actorId = queryValue(call, "staff_id");
    if (actorId == "_unattributed")
        actorId = std::string();
    // The end is the midnight after the last day, with its own offset. For 2024-03-31 with offsets
    // 60 and 120, the period runs from 2024-03-30T23:00 to 2024-03-31T22:00, a day of 23 hours.
    return AuditStore::Scope {call.caller().tenantId, midnightUtc(first, *firstOffset),
        midnightUtc(last + std::chrono::days(1), *endOffset), dayText(first), dayText(last), std::move(actorId),
        queryValue(call, "terminal_id")};
}

} // namespace shop_backend
