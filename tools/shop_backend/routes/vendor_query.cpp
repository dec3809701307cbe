/*
 * Turns the query parameters of the supplier list and the ledger into the window and filter that
 * VendorStore takes. Both readers first get the page window from windowOf() and then add their own
 * parameters. The first parameter that does not read ends the work with its refusal, so a caller
 * must test the variant for an Answer before using it. Dates become UTC texts that can be compared
 * with stored ones.
 */
#include "vendor_query.h"

#include "list_step.h"
#include "text_shape.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <tuple>

namespace shop_backend {

namespace {

// The two bounds also keep the offset small: at most 999,999 * 1000 = 999,999,000 rows.
constexpr long long kMostVendorPages = 1'000'000;
constexpr long long kMostVendorsPerPage = 1000;

std::optional<std::string> vendorParameter(const RouteCall::Query& query, const char* name)
{
    const auto found = query.find(name);
    return found == query.end() ? std::nullopt : std::optional(found->second);
}

std::variant<VendorStore::Window, Answer> windowOf(const RouteCall::Query& query)
{
    const auto page = ListStep::positive(query, "page", kMostVendorPages);
    if (const auto* refusal = std::get_if<Answer>(&page))
        return *refusal;
    const auto limit = ListStep::positive(query, "limit", kMostVendorsPerPage);
    if (const auto* refusal = std::get_if<Answer>(&limit))
        return *refusal;
    const long long size = std::get<std::optional<long long>>(limit).value_or(kMostVendorsPerPage);
    // Pages count from 1 and offsets from 0: page 3 with a limit of 50 starts at (3 - 1) * 50 =
    // 100.
    return VendorStore::Window {.offset = (std::get<std::optional<long long>>(page).value_or(1) - 1) * size,
        .limit = size};
}

// The stored date at which the local day `days` after `date` ("yyyy-MM-dd") begins;
// nothing for a text that is no such day. A start outside the years 1 to 9999 is held to
// the first or last moment of those years, which stored dates compare with as times do.
std::optional<std::string> dayStart(const std::string& date, int days)
{
    std::tm day {};
    // The shape is tested first because strptime() alone also takes a one-digit month and ignores
    // text after the date.
    if (!hasShape(date, "9999-99-99") || strptime(date.c_str(), "%Y-%m-%d", &day) == nullptr)
        return std::nullopt;
    const int month = day.tm_mon;
    const int monthDay = day.tm_mday;
    // Lets mktime() work out whether summer time holds on that day.
    day.tm_isdst = -1;
    // A day that mktime() moves (30 February) is no day.
    if (std::mktime(&day) == -1 || day.tm_mon != month || day.tm_mday != monthDay)
        return std::nullopt;
    // Adding to the calendar day lets mktime() carry over, so 31 January + 1 becomes 1 February.
    // Adding 24 hours would miss midnight on days when the clocks change. The first mktime() call
    // has filled in tm_isdst, so it is set to -1 again.
    day.tm_mday += days;
    day.tm_isdst = -1;
    const std::time_t start = std::mktime(&day);
    std::tm utc {};
    // tm_year counts from 1900. East of Greenwich, the first day of year 1 begins in the year
    // before by UTC, which is held to the lower bound.
    if (gmtime_r(&start, &utc) == nullptr || utc.tm_year < 1 - 1900)
        return "0001-01-01T00:00:00.000Z";
    if (utc.tm_year > 9999 - 1900)
        return "9999-12-31T23:59:59.999Z";
    char text[32];
    // In a zone two hours ahead of UTC, "2024-05-01" with 0 days gives "2024-04-30T22:00:00.000Z".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", utc.tm_year + 1900, utc.tm_mon + 1,
        utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace

std::variant<VendorQuery::Vendors, Answer> VendorQuery::vendors(const RouteCall::Query& query)
{
    auto window = windowOf(query);
    if (auto* refusal = std::get_if<Answer>(&window))
        return std::move(*refusal);
    std::string needle = vendorParameter(query, "q").value_or(std::string());
    // The parameter is an unsigned char because std::tolower() is undefined for negative values,
    // which the bytes of non-ASCII text can be.
    std::transform(needle.begin(), needle.end(), needle.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Vendors {std::get<VendorStore::Window>(window), std::move(needle)};
}

std::variant<VendorQuery::Ledger, Answer> VendorQuery::ledger(const RouteCall::Query& query)
{
    auto window = windowOf(query);
    if (auto* refusal = std::get_if<Answer>(&window))
        return std::move(*refusal);
    if (auto refusal = ListStep::refuseUnknown(query, "type", {"All", "Purchase", "Payment"}))
        return std::move(*refusal);
    Ledger ledger {.window = std::get<VendorStore::Window>(window), .filter = {}};
    // "All" leaves the filter's type unset, just like a missing parameter.
    if (const auto type = vendorParameter(query, "type"); type && *type != "All")
        ledger.filter.type = *type;
    // The range includes its start and stops before its end. "dateTo" is therefore moved on by one
    // day: with both dates 2024-05-01 it runs from the start of that day up to the start of 2 May.
    for (const auto& [name, bound, days] : {std::tuple {"dateFrom", &ledger.filter.from, 0},
             std::tuple {"dateTo", &ledger.filter.before, 1}}) {
        const auto date = vendorParameter(query, name);
        if (!date)
            continue;
        const auto start = dayStart(*date, days);
        if (!start)
            return Answer::badRequest(std::string("\"") + name + "\" must be a date written yyyy-MM-dd");
        *bound = *start;
    }
    return ledger;
}

} // namespace shop_backend
