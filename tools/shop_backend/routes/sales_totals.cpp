#include "sales_totals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

double numberOf(const Json& record, const char* name)
{
    const auto found = record.find(name);
    if (found == record.end())
        return 0;
    if (found->is_number())
        return found->get<double>();
    if (found->is_string()) {
        try {
            return std::stod(found->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

std::string textOf(const Json& record, const char* name)
{
    const auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The day of "yyyy-mm-dd..." text; nothing for any other.
std::optional<std::chrono::year_month_day> dayOf(const std::string& text)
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
    const std::string date = textOf(record, "date");
    return dayOf(date.empty() ? textOf(record, "createdAt") : date);
}

bool inMonth(const std::optional<std::chrono::year_month_day>& day, std::chrono::year_month_day today)
{
    return day && day->year() == today.year() && day->month() == today.month();
}

} // namespace

Json SalesTotals::compute(const Json& sales, const Json& orders, std::chrono::year_month_day today)
{
    double revenue = 0;
    double cashIn = 0;
    double expenses = 0;
    std::array<double, 4> weeks {};
    for (const Json& sale : sales) {
        const auto day = recordDay(sale);
        if (!inMonth(day, today))
            continue;
        const double amount = numberOf(sale, "amount");
        if (textOf(sale, "type") == "expense") {
            expenses += amount;
            continue;
        }
        revenue += amount;
        weeks[std::min(3U, (static_cast<unsigned>(day->day()) - 1) / 7)] += amount;
        const std::string method = textOf(sale, "payment_method");
        if (method.empty() || method == "Cash")
            cashIn += amount;
    }
    int newOrders = 0;
    double owed = 0;
    int debtors = 0;
    for (const Json& order : orders) {
        if (inMonth(dayOf(textOf(order, "createdAt")), today))
            ++newOrders;
        // The balance as stored: the register clears it when an order is completed. Orders
        // written without one owe what their advance leaves of the total.
        const double balance = order.contains("balance")
            ? numberOf(order, "balance")
            : numberOf(order, "total_amount") - numberOf(order, "advance_amount");
        if (balance > 0) {
            owed += balance;
            ++debtors;
        }
    }
    return {{"success", true}, {"monthlyRevenue", revenue}, {"customerGrowth", newOrders}, {"pendingAccounts", owed},
        {"debtorCount", debtors}, {"storeExpenses", expenses}, {"totalCashIn", cashIn},
        {"weeklyRevenue", Json(weeks)}};
}

} // namespace shop_backend
