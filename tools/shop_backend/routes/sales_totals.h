#pragma once

#include <nlohmann/json.hpp>

#include <chrono>

namespace shop_backend {

// The month's totals of one shop, as the dashboard shows them, from the shop's sales
// and orders:
//   monthlyRevenue   the month's sales (every sale but expenses)
//   weeklyRevenue    the same by week of the month: days 1-7, 8-14, 15-21, 22 to the end
//   totalCashIn      the month's sales paid in cash (or with no method named)
//   storeExpenses    the month's sales of type "expense"
//   customerGrowth   orders created this month
//   pendingAccounts  what orders still owe (total less advance), and debtorCount how many owe
// A sale's day is its "date", else its "createdAt"; amounts are its "amount", summed in
// minor units.
class SalesTotals {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static Json compute(const Json& sales, const Json& orders, std::chrono::year_month_day today);
};

} // namespace shop_backend
