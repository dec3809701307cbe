#include "sales_totals.h"

#include "minor_units.h"
#include "sale_facts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// In minor units, so that sums keep every cent; what is no amount counts 0.
std::int64_t minorAmountOf(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found == record.end() ? 0 : MinorUnits::of(*found).value_or(0);
}

std::string totalsTextOf(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The day of "yyyy-mm-dd..." text; nothing for any other.
std::optional<std::chrono::year_month_day> calendarDayOf(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const char* start = text.data();
    if (std::from_chars(start, start + 4, year).ec != std::errc()
        || std::from_chars(start + 5, start + 7, month).ec != std::errc()
        || std::from_chars(start + 8, start + 10, day).ec != std::errc())
        return std::nullopt;
    const std::chrono::year_month_day date { std::chrono::year(year), std::chrono::month(month), std::chrono::day(day) };
    return date.ok() ? std::optional(date) : std::nullopt;
}

// "yyyy-MM-dd".
std::string dayText(std::chrono::year_month_day day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

bool inMonth(const std::optional<std::chrono::year_month_day>& day, std::chrono::year_month_day today)
{
    return day && day->year() == today.year() && day->month() == today.month();
}

} // namespace

SalesTotals::Month SalesTotals::monthOf(std::chrono::year_month_day today)
{
    const std::string month = dayText(today).substr(0, 8);
    return {month + "01T00:00:00", month + "31T23:59:59"};
}

Json SalesTotals::compute(SaleFacts& facts, const std::string& tenantId, const Json& orders,
    std::chrono::year_month_day today, std::int64_t pettyExpenses)
{
    const std::string month = dayText(today).substr(0, 8);
    const std::string sale = "till_kind <> 'expense'";
    const std::string dayOfMonth = "CAST(substr(day_key, 9, 2) AS INTEGER)";
    std::vector<std::string> sums {"sum(CASE WHEN " + sale + " THEN amount_minor END)",
        "sum(CASE WHEN " + sale + " THEN cash_minor END)", "sum(CASE WHEN till_kind = 'expense' THEN amount_minor END)"};
    for (const auto& [first, last] : {std::pair {1, 7}, std::pair {8, 14}, std::pair {15, 21}, std::pair {22, 31}}) {
        sums.push_back("sum(CASE WHEN " + sale + " AND " + dayOfMonth + " BETWEEN " + std::to_string(first) + " AND "
            + std::to_string(last) + " THEN amount_minor END)");
    }
    const std::vector<std::int64_t> figures
        = facts.totals(tenantId, {.where = "day_key >= ?3 AND day_key <= ?4", .values = {month + "01", month + "31"}},
            sums);
    int newOrders = 0;
    std::int64_t owed = 0;
    int debtors = 0;
    for (const Json& order : orders) {
        if (inMonth(calendarDayOf(totalsTextOf(order, "createdAt")), today))
            ++newOrders;
        // The balance as stored: the register clears it when an order is completed. Orders
        // written without one owe what their advance leaves of the total.
        const std::int64_t balance = order.contains("balance")
            ? minorAmountOf(order, "balance")
            : minorAmountOf(order, "total_amount") - minorAmountOf(order, "advance_amount");
        if (balance > 0) {
            owed += balance;
            ++debtors;
        }
    }
    const auto units = [](std::int64_t minor) { return MinorUnits::toCurrencyUnits(minor); };
    Json weekly = Json::array();
    for (std::size_t week = 3; week < figures.size(); ++week)
        weekly.push_back(units(figures[week]));
    return {{"success", true}, {"monthlyRevenue", units(figures[0])}, {"customerGrowth", newOrders},
        {"pendingAccounts", units(owed)}, {"debtorCount", debtors}, {"storeExpenses", units(figures[2] + pettyExpenses)},
        {"totalCashIn", units(figures[1])}, {"weeklyRevenue", std::move(weekly)}};
}

} // namespace shop_backend
