/*
 * Registers the audit's routes and answers them from the till's stores. The reads of a period
 * share one path: refuse another shop, resolve the scope, query the stores with it, then shape the
 * rows with AuditRows or AuditSummary. The two histories also take a page, reading one row beyond
 * it. decide is the only handler here that writes, and it records a manager's decision through the
 * audit store. The handlers keep references to the stores, so the stores must outlive the routes.
 */
#include "audit_routes.h"

#include "account_store.h"
#include "area_registry.h"
#include "areas.h"
#include "audit_period.h"
#include "audit_rows.h"
#include "audit_store.h"
#include "audit_summary.h"
#include "callers_shop.h"
#include "demo_audit.h"
#include "list_step.h"
#include "request_body.h"
#include "shared_stores.h"
#include "shift_cash.h"
#include "shift_store.h"
#include "terminal_store.h"
#include "till_request.h"
#include "till_staff_store.h"
#include "utc_timestamp.h"

#include <charconv>
#include <chrono>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Serves both as the upper bound of "limit" and as its default.
constexpr long long largestPage = 200;
// Bounds the row offset as well: the last page at the largest limit skips 999,999 * 200 =
// 199,999,800 rows, so the multiplication cannot overflow.
constexpr long long mostPages = 1000000;

// The shop is checked before the period, so a query for another shop is refused whatever its range
// says. The clock is read here and passed on, which leaves AuditPeriod free of it.
std::variant<AuditStore::Scope, Answer> auditScopeOf(const RouteCall& call)
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    return AuditPeriod::scopeOf(call, std::chrono::system_clock::now());
}

struct Paging {
    std::int64_t page = 1;
    std::int64_t limit = largestPage;
};

// Each value is read as a number, as nothing when it was not given, or as a refusal. Only the
// middle case takes the default; a bad page is reported before a bad limit.
std::variant<Paging, Answer> pagingOf(const RouteCall& call)
{
    const auto page = ListStep::positive(call.query, "page", mostPages);
    if (const auto* refusal = std::get_if<Answer>(&page))
        return *refusal;
    const auto limit = ListStep::positive(call.query, "limit", largestPage);
    if (const auto* refusal = std::get_if<Answer>(&limit))
        return *refusal;
    return Paging {std::get<std::optional<long long>>(page).value_or(1),
        std::get<std::optional<long long>>(limit).value_or(largestPage)};
}

// One page of rows read with one more than it holds, which tells whether more follow.
Answer pageAnswer(Json rows, const Paging& paging)
{
    // With a limit of 50 the stores are asked for 51 rows: 51 returned means more follow and the
    // last is dropped, while exactly 50 means this is the final page.
    const bool hasMore = static_cast<std::int64_t>(rows.size()) > paging.limit;
    if (hasMore)
        rows.erase(rows.end() - 1);
    return {200,
        {{"success", true}, {"data", std::move(rows)},
            {"pageInfo", {{"page", paging.page}, {"limit", paging.limit}}}, {"hasMore", hasMore}}};
}

// Shifts are chosen by the day texts and not by the UTC instants, so the offsets at the period's
// two ends play no part for them.
ShiftStore::Filter shiftsOf(const AuditStore::Scope& scope)
{
    return {scope.tenantId, scope.fromDay, scope.toDay, scope.actorId, scope.terminalId};
}

// Accepts positive whole numbers that fit 64 bits; "12x", "0" and an empty text give nothing,
// which decide answers as a sale that does not exist.
std::optional<std::int64_t> saleIdOf(const std::string& text)
{
    std::int64_t id = 0;
    const auto* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, id);
    return read.ec == std::errc {} && read.ptr == end && id > 0 ? std::optional(id) : std::nullopt;
}

} // namespace

// The audit store and the handlers are handed to the registry first, because the callbacks
// registered below refer to them after this function has returned.
void addAuditArea(AreaRegistry& registry, const SharedStores& stores, const TillArea& till)
{
    auto& audit = registry.keep<AuditStore>(stores.database);
    const auto& routes = registry.keep<AuditRoutes>(
        AuditRoutes::Stores {audit, till.shifts, till.terminals, till.staff, stores.accounts, till.sales});
    using Operation = Answer (AuditRoutes::*)(const RouteCall&) const;
    // The inner lambda copies `operation`, a parameter that is gone once `add` returns, but refers
    // to `routes`, which the registry keeps.
    const auto add = [&](const char* method, const std::string& path, Access access, Operation operation) {
        registry.route(method, "/api/pos/audit/" + path, access,
            [&routes, operation](const RouteCall& call) { return (routes.*operation)(call); });
    };
    const Access managers = Access::managers();
    // The till's managers read the audit as the owner does, while their policy says so.
    const Access readers = Access::managers().orStaffWithPolicy("is_approver");
    add("GET", "staff-summary", readers, &AuditRoutes::staffSummary);
    add("GET", "discount-leakage", readers, &AuditRoutes::discountLeakage);
    add("GET", "void-history", readers, &AuditRoutes::voidHistory);
    add("GET", "shift-history", readers, &AuditRoutes::shiftHistory);
    add("GET", "filters", readers, &AuditRoutes::filters);
    // Deciding takes the narrower access: an approver by policy may read the audit but not decide.
    // The ":id" part is what decide reads as the parameter "id".
    add("POST", "approvals/:id", managers, &AuditRoutes::decide);
    // A reset through this area clears the decisions only; the shifts, terminals and sales it
    // reads belong to other areas.
    registry.onReset([&audit] { audit.clearDecisions(); });
    // Each capture binds to the store itself. Capturing `till` or `stores` by reference would
    // leave the callback with a dangling reference if the caller's object had gone.
    registry.onDemoData(
        [&documents = stores.documents, &shifts = till.shifts, &terminals = till.terminals, &sales = till.sales] {
            DemoAudit::load(documents, shifts, terminals, sales);
        });
}

AuditRoutes::AuditRoutes(const Stores& stores)
    : stores_(stores)
{
}

Answer AuditRoutes::staffSummary(const RouteCall& call) const
{
    auto scope = auditScopeOf(call);
    if (auto* refusal = std::get_if<Answer>(&scope))
        return std::move(*refusal);
    const auto& period = std::get<AuditStore::Scope>(scope);
    // Sales, bookings and voids are read with the full scope, the shifts' cash variances with the
    // filter made from it. The values are given by position, so their order must follow the fields
    // of Figures.
    const AuditSummary::Figures figures {stores_.audit.salesByActor(period), stores_.audit.bookingsByActor(period),
        stores_.audit.voids(period), stores_.shifts.variances(shiftsOf(period))};
    return {200, AuditSummary::of(figures, AuditRows::peopleOf(stores_.staff.staffOf(period.tenantId)))};
}

Answer AuditRoutes::discountLeakage(const RouteCall& call) const
{
    auto scope = auditScopeOf(call);
    if (auto* refusal = std::get_if<Answer>(&scope))
        return std::move(*refusal);
    // The value is only checked, not passed on: "0" and "1" give the same rows, and anything else
    // is refused.
    if (auto refusal = ListStep::refuseUnknown(call.query, "only_flagged", {"0", "1"}))
        return std::move(*refusal);
    const auto& period = std::get<AuditStore::Scope>(scope);
    const auto people = AuditRows::peopleOf(stores_.staff.staffOf(period.tenantId));
    return {200, {{"success", true}, {"data", AuditRows::leakage(stores_.audit.leakage(period), people)}}};
}

Answer AuditRoutes::voidHistory(const RouteCall& call) const
{
    auto scope = auditScopeOf(call);
    if (auto* refusal = std::get_if<Answer>(&scope))
        return std::move(*refusal);
    auto paging = pagingOf(call);
    if (auto* refusal = std::get_if<Answer>(&paging))
        return std::move(*refusal);
    const Paging& page = std::get<Paging>(paging);
    Json rows = Json::array();
    // Page 3 with a limit of 50 skips 100 rows and asks for 51, the extra one being for
    // pageAnswer.
    for (const AuditStore::Event& event :
        stores_.audit.events(std::get<AuditStore::Scope>(scope), (page.page - 1) * page.limit, page.limit + 1))
        rows.push_back(AuditRows::event(event));
    return pageAnswer(std::move(rows), page);
}

Answer AuditRoutes::shiftHistory(const RouteCall& call) const
{
    auto scope = auditScopeOf(call);
    if (auto* refusal = std::get_if<Answer>(&scope))
        return std::move(*refusal);
    auto paging = pagingOf(call);
    if (auto* refusal = std::get_if<Answer>(&paging))
        return std::move(*refusal);
    const Paging& page = std::get<Paging>(paging);
    const auto& period = std::get<AuditStore::Scope>(scope);
    Json rows = Json::array();
    // Each shift costs a terminal lookup, and an open one a cash calculation too, also for the
    // extra row that pageAnswer drops. A large limit therefore multiplies this work.
    for (const ShiftStore::Shift& shift :
        stores_.shifts.list(shiftsOf(period), (page.page - 1) * page.limit, page.limit + 1)) {
        // A shift whose terminal is not found is still listed, with an empty label.
        const auto terminal = stores_.terminals.find(period.tenantId, shift.opening.terminalId);
        // The expected cash is worked out at the time of the read only while the shift is open;
        // for a closed shift the row is built without this figure.
        const auto expected = shift.open
            ? std::optional(ShiftCash::of(stores_.shifts, stores_.sales, shift).expected())
            : std::nullopt;
        rows.push_back(AuditRows::shift(shift, terminal ? terminal->label : std::string(), expected));
    }
    return pageAnswer(std::move(rows), page);
}

// Takes no period, so only the shop is checked and a malformed range in the query does not matter.
// The lists cover the caller's whole shop, not just the people and terminals with records in some
// period.
Answer AuditRoutes::filters(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    Json staff = Json::array();
    for (const TillStaffStore::Member& member : stores_.staff.staffOf(tenantId))
        staff.push_back({{"staff_id", member.id}, {"name", member.name}});
    Json terminals = Json::array();
    for (const TerminalStore::Labelled& terminal : stores_.terminals.terminalsOf(tenantId))
        terminals.push_back(
            {{"terminal_id", terminal.deviceId}, {"label", terminal.label}, {"number", terminal.number}});
    return {200, {{"success", true}, {"staff", std::move(staff)}, {"terminals", std::move(terminals)}}};
}

// The body is checked in full before the sale is looked up, so a bad decision word answers 400
// even for a sale that does not exist.
Answer AuditRoutes::decide(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    const std::string decision = TillRequest::text(*body, "decision");
    if (decision != "approve" && decision != "reject")
        return Answer::badRequest("\"decision\" must be \"approve\" or \"reject\"");
    const std::string& saleText = call.parameter("id");
    const Session& caller = call.caller();
    const auto account = stores_.accounts.findById(caller.userId);
    // The name is taken at the moment of deciding and handed over with the id and time. If the
    // account is not found, the decision still goes ahead with an empty name.
    const AuditStore::Decision decided {decision, caller.userId, account ? account->displayName : std::string(),
        utcTimestampNow()};
    const auto saleId = saleIdOf(saleText);
    // An id that is no positive number skips the store and takes the same 404 as an unknown sale.
    const auto outcome
        = saleId ? stores_.audit.decide(caller.tenantId, *saleId, decided) : AuditStore::DecideOutcome::NoSuchSale;
    if (outcome == AuditStore::DecideOutcome::NoSuchSale)
        return Answer::failure(404, "NOT_FOUND", "No sale with id " + saleText);
    // This also catches a second decision on the same sale, so the first one stands.
    if (outcome == AuditStore::DecideOutcome::NotAwaiting)
        return Answer::failure(409, "NOT_AWAITING_DECISION",
            "The sale's discount is within its limit, approved at the till or decided already");
    // The id is echoed as it was written in the path: "007" decides sale 7 but is answered as
    // "007".
    return {200,
        {{"success", true}, {"sale_id", saleText}, {"approval", decision == "approve" ? "approved" : "rejected"},
            {"decided_by", decided.decidedBy}, {"decided_by_name", decided.decidedByName}}};
}

} // namespace shop_backend
