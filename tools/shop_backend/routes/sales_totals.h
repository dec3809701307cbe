#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace shop_backend {

class OrderFigures;
class SaleFacts;

// The month's totals of one shop, as the dashboard shows them, from the shop's sales
// and orders:
//   monthlyRevenue   the month's sales (every kind but expenses)
//   weeklyRevenue    the same by week of the month: days 1-7, 8-14, 15-21, 22 to the end
//   totalCashIn      the part of them paid in cash
//   storeExpenses    the month's expenses, the till's petty expenses among them
//   customerGrowth   orders created this month
//   pendingAccounts  what orders still owe (total less advance), and debtorCount how many owe
// A sale counts on its day and with its figures as SaleReading reads them (the facts'
// day_key, till_kind, amount_minor and cash_minor), as every other report counts it; an
// order by its OrderFigures.
class SalesTotals {
public:
    using Json = nlohmann::ordered_json;

    // The month of `today` as the local times its sales and petty expenses are kept in.
    struct Month {
        std::string first; // "yyyy-MM-01T00:00:00"
        std::string last; // "yyyy-MM-31T23:59:59"
    };
    [[nodiscard]] static Month monthOf(std::chrono::year_month_day today);

    // `pettyExpenses` those of the month, minor units.
    [[nodiscard]] static Json compute(SaleFacts& facts, OrderFigures& orders, const std::string& tenantId,
        std::chrono::year_month_day today, std::int64_t pettyExpenses);
};

} // namespace shop_backend
