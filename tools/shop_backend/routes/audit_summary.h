#pragma once

#include "audit_rows.h"
#include "audit_store.h"
#include "shift_store.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace shop_backend {

// The staff summary of a period, amounts in currency units:
//   "leaderboard"  one row for each actor of a sale or booking, most collected first:
//                  the actor, "bills" (plain sales), "rx_bookings", "repair_bookings",
//                  "net" (plain sales and returns), "order_payments" (advances and
//                  balances), "total_collected" (both), "avg_basket" (net a bill),
//                  "discount", "discount_pct" (of the plain sales' gross),
//                  "discount_leaked" (the part above the limit of discounts not approved),
//                  "categories" and "tenders" ("cash", "card")
//   "kpis"         the leaderboard's totals ("total_revenue" is what was collected,
//                  "leaked_bills" counts the sales that leaked), the variances of the closed
//                  shifts ("cash_discrepancy_net", "cash_short" and "cash_over" as sizes,
//                  "discrepant_shifts") and the voids ("voids_count", "voids_amount")
class AuditSummary {
public:
    using Json = nlohmann::ordered_json;

    struct Figures {
        std::vector<AuditStore::ActorSales> sales;
        std::vector<AuditStore::ActorBookings> bookings;
        AuditStore::Voids voids;
        ShiftStore::Variances variances;
    };

    [[nodiscard]] static Json of(const Figures& figures, const AuditRows::People& people);
};

} // namespace shop_backend
