/*
 * Computes a shop's figures for the calendar month of a given day and returns them as JSON.
 * `compute` asks `SaleFacts` for a list of conditional sums, adds the order totals of the same
 * days and the caller's petty expenses, and converts money to currency units only at the end. The
 * sums are matched to their results by position.
 */
#include "sales_totals.h"

#include "minor_units.h"
#include "order_figures.h"
#include "sale_facts.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// "yyyy-MM-dd".
std::string dayText(std::chrono::year_month_day day)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

} // namespace

SalesTotals::Month SalesTotals::monthOf(std::chrono::year_month_day today)
{
    // Eight characters keep the trailing hyphen, "yyyy-MM-", so a day can be appended directly.
    const std::string month = dayText(today).substr(0, 8);
    return {month + "01T00:00:00", month + "31T23:59:59"};
}

Json SalesTotals::compute(SaleFacts& facts, OrderFigures& orders, const std::string& tenantId,
    std::chrono::year_month_day today, std::int64_t pettyExpenses)
{
    const std::string month = dayText(today).substr(0, 8);
    const std::string sale = "till_kind <> 'expense'";
    const std::string dayOfMonth = "CAST(substr(day_key, 9, 2) AS INTEGER)";
    // These three must stay first and in this order: they are read back as `figures[0]` to
    // `figures[2]`, and the weeks start at 3.
    std::vector<std::string> sums {"sum(CASE WHEN " + sale + " THEN amount_minor END)",
        "sum(CASE WHEN " + sale + " THEN cash_minor END)", "sum(CASE WHEN till_kind = 'expense' THEN amount_minor END)"};
    // The last range runs to 31, so days 29 to 31 count in the fourth week and no fifth is made.
    for (const auto& [first, last] : {std::pair {1, 7}, std::pair {8, 14}, std::pair {15, 21}, std::pair {22, 31}}) {
        sums.push_back("sum(CASE WHEN " + sale + " AND " + dayOfMonth + " BETWEEN " + std::to_string(first) + " AND "
            + std::to_string(last) + " THEN amount_minor END)");
    }
    const std::vector<std::int64_t> figures
        = facts.totals(tenantId, {.where = "day_key >= ?3 AND day_key <= ?4", .values = {month + "01", month + "31"}},
            sums);
    const OrderFigures::Totals owing = orders.totals(tenantId, month + "01", month + "31");
    const auto units = [](std::int64_t minor) { return MinorUnits::toCurrencyUnits(minor); };
    Json weekly = Json::array();
    for (std::size_t week = 3; week < figures.size(); ++week)
        weekly.push_back(units(figures[week]));
    // `pettyExpenses` must be in minor units, as it is added before the conversion.
    return {{"success", true}, {"monthlyRevenue", units(figures[0])}, {"customerGrowth", owing.created},
        {"pendingAccounts", units(owing.owed)}, {"debtorCount", owing.debtors},
        {"storeExpenses", units(figures[2] + pettyExpenses)}, {"totalCashIn", units(figures[1])},
        {"weeklyRevenue", std::move(weekly)}};
}

} // namespace shop_backend
