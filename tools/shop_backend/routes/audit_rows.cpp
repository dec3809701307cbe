/*
 * Turns leaked sales, stored events and shifts into the JSON rows of the audit's answers.
 * leakage() gathers consecutive sales of one actor under one entry, with attribute() naming the
 * person and billOf() giving each bill. event() works from the stored document itself and takes
 * the actor as stamped there, with no People lookup. Lookups go through memberOf(), so a sparse
 * document gives nulls in the row rather than an exception.
 */
#include "audit_rows.h"

#include "minor_units.h"
#include "report_figures.h"
#include "shift_json.h"

#include <cmath>

namespace shop_backend {

namespace {

using report_figures::money;

using Json = AuditRows::Json;

// Returns a reference, so the null for a missing name must be static to outlive the call. A
// non-object also gives null, which lets lookups be chained: a document without "sale" still
// answers null for the sale's "serial".
const Json& memberOf(const Json& object, const char* name)
{
    static const Json none;
    if (!object.is_object())
        return none;
    const auto found = object.find(name);
    return found == object.end() ? none : *found;
}

Json moneyOrNull(const Json& currencyUnits)
{
    const auto minor = MinorUnits::of(currencyUnits);
    // Tests whether there is an amount, not its value: zero is still shown as money.
    return minor ? money(*minor) : Json();
}

Json approvalOf(const AuditStore::LeakedSale& sale)
{
    if (sale.decision)
        return sale.decision->decision == "approve" ? "approved" : "rejected";
    return sale.approval.value_or("none");
}

Json billOf(const AuditStore::LeakedSale& sale)
{
    // A sale with no approval recorded counts as flagged too; a decision of either kind or an
    // "online" approval clears it.
    const bool flagged = !sale.decision && sale.approval.value_or("") != "online";
    Json bill {{"sale_id", std::to_string(sale.saleId)}, {"created_at", sale.createdAt},
        {"serial", Json::parse(sale.serialJson)}, {"customer", Json::parse(sale.customerJson)},
        {"gross", money(sale.gross)}, {"discount", money(sale.discount)},
        {"discount_pct", AuditRows::percent(sale.discount, sale.gross)},
        {"limit_pct", Json::parse(sale.limitPctJson)}, {"approval", approvalOf(sale)}, {"flagged", flagged}};
    if (sale.decision) {
        bill["decided_by"] = sale.decision->decidedBy;
        bill["decided_by_name"] = sale.decision->decidedByName;
        bill["decided_at"] = sale.decision->decidedAt;
    }
    return bill;
}

} // namespace

AuditRows::People AuditRows::peopleOf(const std::vector<TillStaffStore::Member>& members)
{
    People people;
    // emplace keeps the first member when an id occurs twice.
    for (const TillStaffStore::Member& member : members)
        people.emplace(member.id, member);
    return people;
}

void AuditRows::attribute(Json& row, const People& people, const std::string& actorId,
    const std::string& stampedName, const std::string& stampedRole)
{
    const auto known = people.find(actorId);
    // An empty id never matches, even if People held one. Name and role fall back differently: a
    // known person with a blank name keeps the stamped name but still gets the current role.
    const bool isKnown = !actorId.empty() && known != people.end();
    if (!actorId.empty())
        row["actor_id"] = actorId;
    row["actor_name"] = isKnown && !known->second.name.empty() ? known->second.name : stampedName;
    const std::string role = isKnown ? known->second.role : stampedRole;
    row["role"] = role;
    row["actor_role"] = role;
}

Json AuditRows::leakage(const std::vector<AuditStore::LeakedSale>& sales, const People& people)
{
    Json staff = Json::array();
    const std::string* current = nullptr;
    for (const AuditStore::LeakedSale& sale : sales) {
        // Compares with the previous sale only, so the sales must arrive with each actor's
        // together: A, A, B gives two entries, while A, B, A would give three. The pointer stays
        // valid because the vector is not changed here.
        if (!current || *current != sale.actorId) {
            Json entry = Json::object();
            attribute(entry, people, sale.actorId, sale.actorName, sale.actorRole);
            entry["bills"] = Json::array();
            staff.push_back(std::move(entry));
            current = &sale.actorId;
        }
        staff.back()["bills"].push_back(billOf(sale));
    }
    return staff;
}

Json AuditRows::event(const AuditStore::Event& event)
{
    // Must stay alive until the row is built, as the references below point into it. Text that is
    // not JSON makes parse throw.
    const Json stored = Json::parse(event.documentJson);
    const Json& sale = memberOf(stored, "sale");
    const Json& stampedRole = memberOf(stored, "actor_role");
    const std::string role = stampedRole.is_string() ? stampedRole.get<std::string>() : std::string();
    Json row {{"server_received_at", memberOf(stored, "createdAt")}, {"event_type", event.eventType}};
    if (const Json& actor = memberOf(stored, "actor_id"); !actor.is_null() && actor != Json(""))
        row["actor_id"] = actor;
    row["actor_name"] = memberOf(stored, "actor_name");
    row["role"] = role;
    row["actor_role"] = role;
    row["sale_id"] = memberOf(stored, "sale_id");
    row["serial"] = memberOf(sale, "serial");
    row["customer"] = memberOf(sale, "name");
    row["original_total"] = moneyOrNull(memberOf(sale, "amount"));
    row["new_total"] = moneyOrNull(memberOf(stored, "new_total"));
    row["reason_code"] = memberOf(stored, "reason_code");
    row["note"] = memberOf(stored, "reason_note");
    row["snapshot"] = sale.is_object() ? sale : Json::object();
    return row;
}

Json AuditRows::shift(const ShiftStore::Shift& shift, const std::string& terminalLabel,
    std::optional<std::int64_t> openExpectedCash)
{
    Json row = ShiftJson::of(shift);
    if (openExpectedCash)
        row["expected_cash"] = money(*openExpectedCash);
    row["terminal_label"] = terminalLabel;
    const Json& cash = memberOf(row["z_snapshot"], "cash");
    row["variance_reason"] = memberOf(cash, "reason");
    row["notes"] = memberOf(cash, "note");
    // Left empty both for a shift not yet closed and for a close that did not record the mode;
    // either gives a null "close_mode".
    const std::optional<bool> blind = shift.closing ? shift.closing->blind : std::nullopt;
    row["close_mode"] = blind ? Json(*blind ? "blind" : "open") : Json();
    return row;
}

double AuditRows::percent(std::int64_t part, std::int64_t whole)
{
    if (whole <= 0)
        return 0;
    // Scaling by 1000 before rounding keeps one decimal: 1 of 3 is 333.33, rounded to 333, so
    // 33.3. The product is taken in double, so a large amount cannot overflow the integer.
    return std::round(static_cast<double>(part) * 1000 / static_cast<double>(whole)) / 10;
}

} // namespace shop_backend
