#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class AccountStore;
class AuditStore;
class ShiftStore;
class TerminalStore;
class TillSales;
class TillStaffStore;

// The owner's audit of a shop's till work. The reads take the period and filters of
// AuditPeriod; the owner, admins and the shop's approvers may read, other staff not:
//   GET  /api/pos/audit/staff-summary     AuditSummary
//   GET  /api/pos/audit/discount-leakage  {"data": AuditRows::leakage}: the sales whose
//        discount went above the limit they were stored with, approved at the till with an
//        approver's PIN ("online"), left for a decision or decided since; "only_flagged"
//        is "0" or "1", both asking for these
//   GET  /api/pos/audit/void-history      {"data": [AuditRows::event], "pageInfo":
//        {"page", "limit"}, "hasMore"}, newest first
//   GET  /api/pos/audit/shift-history     {"data": [AuditRows::shift], "pageInfo",
//        "hasMore"}, newest business day first, by who opened them
//   GET  /api/pos/audit/filters           {"staff": [{"staff_id", "name"}], "terminals":
//        [{"terminal_id", "label", "number"}]} in the order of their numbers; only
//        "user_id" is read
// The two histories are paged by "page" (from 1) and "limit" (1 to 200, 200 without it).
// Only the owner and admins decide:
//   POST /api/pos/audit/approvals/<saleId>  {"decision": "approve" or "reject"}: a sale of
//        the shop above its limit, not approved at the till and not decided yet (404 for
//        no such sale, 409 otherwise) -> {"success", "sale_id", "approval": "approved" or
//        "rejected", "decided_by", "decided_by_name"}; the sale itself stays as it was sent
// A "user_id" of another shop in the query or body is refused with 403.
class AuditRoutes {
public:
    struct Stores {
        AuditStore& audit;
        ShiftStore& shifts;
        TerminalStore& terminals;
        TillStaffStore& staff;
        AccountStore& accounts;
        const TillSales& sales;
    };

    explicit AuditRoutes(const Stores& stores);

    [[nodiscard]] Answer staffSummary(const RouteCall& call) const;
    [[nodiscard]] Answer discountLeakage(const RouteCall& call) const;
    [[nodiscard]] Answer voidHistory(const RouteCall& call) const;
    [[nodiscard]] Answer shiftHistory(const RouteCall& call) const;
    [[nodiscard]] Answer filters(const RouteCall& call) const;
    [[nodiscard]] Answer decide(const RouteCall& call) const;

private:
    Stores stores_;
};

} // namespace shop_backend
