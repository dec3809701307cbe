#include "sales_totals.h"

#include "minor_units.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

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

std::optional<std::chrono::year_month_day> recordDay(const Json& record)
{
    const std::string date = totalsTextOf(record, "date");
    return calendarDayOf(date.empty() ? totalsTextOf(record, "createdAt") : date);
}

bool inMonth(const std::optional<std::chrono::year_month_day>& day, std::chrono::year_month_day today)
{
    return day && day->year() == today.year() && day->month() == today.month();
}

} // namespace

Json SalesTotals::compute(const Json& sales, const Json& orders, std::chrono::year_month_day today)
{
    std::int64_t revenue = 0;
    std::int64_t cashIn = 0;
    std::int64_t expenses = 0;
    std::array<std::int64_t, 4> weeks {};
    for (const Json& sale : sales) {
        const auto day = recordDay(sale);
        if (!inMonth(day, today))
            continue;
        const std::int64_t amount = minorAmountOf(sale, "amount");
        if (totalsTextOf(sale, "type") == "expense") {
            expenses += amount;
            continue;
        }
        revenue += amount;
        weeks[std::min(3U, (static_cast<unsigned>(day->day()) - 1) / 7)] += amount;
        const std::string method = totalsTextOf(sale, "payment_method");
        if (method.empty() || method == "Cash")
            cashIn += amount;
    }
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
    for (const std::int64_t week : weeks)
        weekly.push_back(units(week));
    return {{"success", true}, {"monthlyRevenue", units(revenue)}, {"customerGrowth", newOrders},
        {"pendingAccounts", units(owed)}, {"debtorCount", debtors}, {"storeExpenses", units(expenses)},
        {"totalCashIn", units(cashIn)}, {"weeklyRevenue", std::move(weekly)}};
}

} // namespace shop_backend
