#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;
class OrderFigures;
class SaleFacts;
class ShiftStore;

// The dashboard's and the sales register's figures of the caller's shop, owners and
// admins only, and only their own shop:
//   GET /api/sales/totals?user_id=<shop>  -> the record of SalesTotals for this month
//   GET /api/sales/stats?user_id=&type=&from=&to=  the register's period (SaleFilter),
//       counted as the totals count a month -> {"success",
//       "totalAmountSold"    every sale but expenses (the totals' monthlyRevenue),
//       "totalRevenue"       the part of them paid in cash (totalCashIn),
//       "totalTaxCollected"  their "tax_amount",
//       "totalExpenses"      the expenses and the till's petty expenses (storeExpenses),
//       "netCashInHand"      totalRevenue less the cash both took out,
//       "totalSalesCount"    how many sales but expenses,
//       "prescriptions"      how many of type "prescription"}
//       Amounts in currency units, summed in minor units, from the sales' SaleFacts: each
//       sale's kind, amount and cash as SaleReading reads them for every report.
class SalesTotalsRoutes {
public:
    SalesTotalsRoutes(DocumentStore& documents, SaleFacts& facts, OrderFigures& orders, ShiftStore& shifts);

    [[nodiscard]] Answer totals(const RouteCall& call) const;
    [[nodiscard]] Answer stats(const RouteCall& call) const;
    // A month of demo sales of every type and expenses for the demo shop, dated in the
    // present month.
    void loadDemoSales() const;

private:
    // The till's petty expenses in the register's period and type, minor units.
    [[nodiscard]] std::int64_t pettyExpensesOf(const RouteCall& call) const;

    DocumentStore& documents_;
    SaleFacts& facts_;
    OrderFigures& orders_;
    ShiftStore& shifts_;
};

} // namespace shop_backend
