/*
 * Reads a report's first and last day from the query and keeps each as a calendar date and as a
 * text bound. In read() a value has to pass both dayOf() and SaleFilter::bound() before it is
 * used, and a side that is absent or empty stays open. days() builds the same pair from dates
 * already known, without checks.
 */
#include "report_period.h"

#include "sale_filter.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace shop_backend {

namespace {

constexpr const char* kDayStart = "T00:00:00";
constexpr const char* kDayEnd = "T23:59:59";

// "HH:mm:ss" of a time a clock shows.
bool isClockTime(const std::string& time)
{
    const auto part = [&time](std::size_t at) { return std::stoi(time.substr(at, 2)); };
    return part(0) <= 23 && part(3) <= 59 && part(6) <= 59;
}

} // namespace

std::variant<ReportPeriod, Answer> ReportPeriod::read(
    const RouteCall::Query& query, const char* fromName, const char* toName)
{
    ReportPeriod period;
    for (const auto& [name, isEnd] : {std::pair {fromName, false}, std::pair {toName, true}}) {
        const auto given = query.find(name);
        if (given == query.end() || given->second.empty())
            continue;
        const auto day = dayOf(given->second);
        const auto time = SaleFilter::bound(given->second, isEnd);
        // The day and the bound are tested first, as the last test reads the bound. Position 11 is
        // where the clock time starts, behind "yyyy-MM-ddT".
        if (!day || !time || !isClockTime(time->substr(11)))
            return Answer::badRequest(std::string("\"") + name + "\" must be a date, or a date and time");
        if (isEnd) {
            period.toDay = day;
            period.times.to = textOf(*day) + kDayEnd;
        } else {
            period.fromDay = day;
            period.times.from = *time;
        }
    }
    return period;
}

ReportPeriod ReportPeriod::days(std::chrono::year_month_day first, std::chrono::year_month_day last)
{
    return {first, last, {textOf(first) + kDayStart, textOf(last) + kDayEnd}};
}

std::optional<std::chrono::year_month_day> ReportPeriod::dayOf(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    const char* start = text.data();
    const auto readsWhole = [](const char* first, const char* last, auto& value) {
        // A field counts only when it is read to its end: "1a" yields 1 but stops at the letter
        // and is refused.
        const auto read = std::from_chars(first, last, value);
        return read.ec == std::errc {} && read.ptr == last;
    };
    // The length is tested first, which keeps the fixed positions inside the text; whatever
    // follows the tenth character is ignored.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !readsWhole(start, start + 4, year)
        || !readsWhole(start + 5, start + 7, month) || !readsWhole(start + 8, start + 10, day))
        return std::nullopt;
    const std::chrono::year_month_day date {std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // A date can read well and still not exist: 2024-02-30 is turned away here.
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::string ReportPeriod::textOf(std::chrono::year_month_day day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    return text;
}

std::chrono::year_month_day ReportPeriod::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    localtime_r(&now, &parts);
    // tm counts years from 1900 and months from 0, so 124 and 4 become 2024 and May.
    return {std::chrono::year(parts.tm_year + 1900), std::chrono::month(static_cast<unsigned>(parts.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(parts.tm_mday))};
}

} // namespace shop_backend
