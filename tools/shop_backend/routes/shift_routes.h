#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class AccountStore;
class ApprovalRoutes;
class ShiftBook;
class ShiftStore;
class TerminalStore;
class TillSales;
class TillStaffStore;

// The till's shifts; every body and query names the caller's shop ("user_id") and a
// terminal registered with it ("terminal_id"):
//   POST /api/pos/shifts/open           {"shift_uuid", "opened_by_id", "opened_by_name",
//        "opening_float", "client_opened_at", "business_date", "terminal_seq", ...}
//        -> {"success", "shift"}; while the terminal has another shift open, that one
//        with "conflict": "already_open"
//   POST /api/pos/shifts/cash-movement  {"id", "shift_uuid", "kind", "amount", "category",
//        "note", "approved_by", "approval_id", ...} -> {"success", "movement"}
//   POST /api/pos/shifts/close          {"shift_uuid", "z_seq", "counted_cash",
//        "z_snapshot", ...} -> {"success", "shift", "z_seq", "z_seq_reassigned", "recon_status"}
//   GET  /api/pos/shifts/current        -> {"success", "active", "shift", "summary"}; to a
//        staff member who closes blind (TillPolicy::blindClose) "summary" is null: what the
//        drawer should hold stays hidden until the count is in
//   GET  /api/shifts?page&limit&from&to -> {"success", "data", "hasMore", "pageInfo"}, each
//        row as ShiftJson::listRow gives it; to such a staff member an open shift's
//        figures are null
// A shift's cash is counted as ShiftCash counts it. A cash movement of a closed shift is
// taken into the figures it was closed with when the till wrote it before the close
// (ShiftBook::madeBeforeClose), else refused with 409 "SHIFT_CLOSED".
// Money is in currency units, each amount one a record takes; a shift's movements of one
// kind add up to no more than one such amount. A cash-out beyond the caller's policy
// passes only with an approval for it; an owner draw only by the owner. A staff member
// opens and closes in their own name (CallerActor). The shop numbers its Z reports one
// after the other: the till's "z_seq" is only the number it hoped for, and
// "z_seq_reassigned" says that the shop gave another. A close of a closed shift is
// answered as that close was when it is the same close sent again (the same closer,
// counted cash and "client_closed_at"), else refused with 409 "SHIFT_ALREADY_CLOSED" and
// the closed shift as "shift". A "terminal_seq" is a whole number from 1 up to
// kMostTillNumber.
class ShiftRoutes {
public:
    struct Stores {
        ShiftStore& shifts;
        TerminalStore& terminals;
        TillStaffStore& staff;
        const TillSales& sales;
        const ShiftBook& book;
        const ApprovalRoutes& approvals;
        AccountStore& accounts;
    };

    explicit ShiftRoutes(const Stores& stores);

    [[nodiscard]] Answer open(const RouteCall& call) const;
    [[nodiscard]] Answer moveCash(const RouteCall& call) const;
    [[nodiscard]] Answer close(const RouteCall& call) const;
    [[nodiscard]] Answer current(const RouteCall& call) const;
    [[nodiscard]] Answer list(const RouteCall& call) const;

private:
    [[nodiscard]] std::optional<Answer> refuseCashOut(const RouteCall& call, std::int64_t amount) const;
    // Whether the caller counts their drawer blind, so that what it should hold is kept from them.
    [[nodiscard]] bool countsBlind(const RouteCall& call) const;
    void noteTerminalSeq(const RouteCall& call, const nlohmann::ordered_json& body) const;

    ShiftStore& shifts_;
    TerminalStore& terminals_;
    TillStaffStore& staff_;
    const TillSales& sales_;
    const ShiftBook& book_;
    const ApprovalRoutes& approvals_;
    AccountStore& accounts_;
};

} // namespace shop_backend
