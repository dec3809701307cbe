#pragma once

#include "audit_store.h"
#include "shift_store.h"
#include "till_staff_store.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace shop_backend {

// The rows of the audit's answers, amounts in currency units. A row names its actor with
// "actor_id" (left out when it names nobody), "actor_name", "role" and "actor_role" (the
// account type): the person's name and type as the shop holds them now, else as the
// record was stamped.
class AuditRows {
public:
    using Json = nlohmann::ordered_json;
    // The shop's people by id.
    using People = std::map<std::string, TillStaffStore::Member>;

    [[nodiscard]] static People peopleOf(const std::vector<TillStaffStore::Member>& members);
    static void attribute(Json& row, const People& people, const std::string& actorId,
        const std::string& stampedName, const std::string& stampedRole);

    // The sales one list for each actor: {actor, "bills": [...]}, each bill with
    // "sale_id", "created_at", "serial", "customer", "gross", "discount", "discount_pct",
    // "limit_pct", "approval" ("approved" or "rejected" once decided, else the sale's
    // "discount_approval", else "none"), "flagged" (awaiting a decision) and, once decided,
    // "decided_by", "decided_by_name" and "decided_at".
    [[nodiscard]] static Json leakage(const std::vector<AuditStore::LeakedSale>& sales, const People& people);
    // A void or edit: "server_received_at", "event_type", the actor, "sale_id", "serial",
    // "customer", "original_total", "new_total", "reason_code", "note" and "snapshot"
    // (the sale as it stood before).
    [[nodiscard]] static Json event(const AuditStore::Event& event);
    // A shift as the shift list gives it, with "terminal_label" and, from the close's
    // report, "variance_reason" and "notes"; an open shift with the cash its drawer should
    // hold now as "expected_cash".
    [[nodiscard]] static Json shift(const ShiftStore::Shift& shift, const std::string& terminalLabel,
        std::optional<std::int64_t> openExpectedCash);

    // part / whole in percent with one decimal; 0 for no whole.
    [[nodiscard]] static double percent(std::int64_t part, std::int64_t whole);
};

} // namespace shop_backend
