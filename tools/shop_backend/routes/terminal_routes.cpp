/*
 * Sets up the till: its stores, its routes, what a reset clears and what demo data adds, and
 * answers the requests about terminals themselves. A device registers first and gets a prefix; the
 * till then loads its starting state through bootstrap, which gathers settings, staff, terminal
 * and open shift in one answer. Approval and shift requests are passed on to their own route
 * objects, which work on the same stores. Whether the caller manages the till is decided in one
 * place and used for the registration limit, the renaming and the starting state.
 */
#include "terminal_routes.h"

#include "approval_routes.h"
#include "approval_store.h"
#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "page_access.h"
#include "password_hash.h"
#include "request_body.h"
#include "shared_stores.h"
#include "shift_book.h"
#include "shift_json.h"
#include "shift_routes.h"
#include "shift_store.h"
#include "terminal_store.h"
#include "till_control.h"
#include "till_policy.h"
#include "till_request.h"
#include "till_sales.h"
#include "till_staff_store.h"

#include <algorithm>
#include <chrono>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// New terminals a person who does not manage the till may register in a day.
constexpr std::int64_t registrationsPerWindow = 5;
constexpr std::chrono::hours registrationWindow {24};

bool isNonEmptyText(const Json& value)
{
    return value.is_string() && !value.get<std::string>().empty();
}

// A missing parameter becomes an empty text, which bootstrap passes on to the terminal check like
// any other id.
std::string terminalInQuery(const RouteCall& call)
{
    const auto found = call.query.find("terminal_id");
    return found == call.query.end() ? std::string() : found->second;
}

// Entries already there are left alone, so loading the demo data twice doesn't overwrite a PIN or
// policy changed in between.
void loadDemoTill(TillStaffStore& staff)
{
    const std::string tenant(DemoSeed::tenantId);
    const std::string owner(DemoSeed::ownerId);
    const std::string member(DemoSeed::staffId);
    // Hashed once: the hash is slow on purpose, and every test reset seeds the PIN again.
    static const std::string ownerPinHash = PasswordHash::make(DemoSeed::ownerPin);
    if (!staff.hasEntry(tenant, owner))
        staff.setPinHash(tenant, owner, ownerPinHash);
    if (!staff.hasEntry(tenant, member))
        staff.setPolicy(tenant, member, DemoSeed::staffTillPolicy());
}

} // namespace

// The order of the calls follows the dependencies: stores first, then the shift book over shifts
// and sales, then the route objects, with approvals before the shift routes that take it. The
// handlers refer to these kept objects, which must live as long as the routes.
TillArea addTerminalArea(AreaRegistry& registry, const SharedStores& stores, SaleFacts& facts)
{
    auto& terminals = registry.keep<TerminalStore>(stores.database);
    auto& staff = registry.keep<TillStaffStore>(stores.database);
    auto& shifts = registry.keep<ShiftStore>(stores.database);
    auto& approvalStore = registry.keep<ApprovalStore>(stores.database);
    const auto& sales = registry.keep<TillSales>(stores.documents, facts);
    const auto& book = registry.keep<ShiftBook>(shifts, sales);
    const auto& routes = registry.keep<TerminalRoutes>(TerminalRoutes::Stores {terminals, staff, shifts, sales});
    const auto& approvals = registry.keep<ApprovalRoutes>(approvalStore, staff, terminals);
    const auto& shiftRoutes = registry.keep<ShiftRoutes>(
        ShiftRoutes::Stores {shifts, terminals, staff, sales, book, approvals, stores.accounts});
    // Gives the routes added through it the same till access, so that a new one can't be added
    // here with another by mistake.
    const auto add = [&registry](const char* method, std::string_view path, auto handler) {
        registry.route(method, path, PageAccess::till(), handler);
    };
    // Every sign-in registers its terminal, whatever the pages of the account.
    registry.route("POST", "/api/device/register", Access::signedIn(),
        [&routes](const RouteCall& call) { return routes.registerDevice(call); });
    add("GET", "/api/pos/bootstrap", [&routes](const RouteCall& call) { return routes.bootstrap(call); });
    add("PUT", "/api/pos/terminals/:id", [&routes](const RouteCall& call) { return routes.relabel(call); });
    add("POST", "/api/pos/approvals", [&approvals](const RouteCall& call) { return approvals.approve(call); });
    add("POST", "/api/pos/shifts/open", [&shiftRoutes](const RouteCall& call) { return shiftRoutes.open(call); });
    add("POST", "/api/pos/shifts/cash-movement",
        [&shiftRoutes](const RouteCall& call) { return shiftRoutes.moveCash(call); });
    add("POST", "/api/pos/shifts/close", [&shiftRoutes](const RouteCall& call) { return shiftRoutes.close(call); });
    add("GET", "/api/pos/shifts/current", [&shiftRoutes](const RouteCall& call) { return shiftRoutes.current(call); });
    add("GET", "/api/shifts", [&shiftRoutes](const RouteCall& call) { return shiftRoutes.list(call); });
    TillControl::addTo(registry, {stores.accounts, staff, shifts});
    // A new store of till data needs its own line here, or its rows would outlive a reset.
    registry.onReset([&terminals, &staff, &shifts, &approvalStore] {
        terminals.clear();
        staff.clear();
        shifts.clear();
        approvalStore.clear();
    });
    registry.onDemoData([&staff] { loadDemoTill(staff); });
    return {staff, approvals, shifts, terminals, sales, book};
}

TerminalRoutes::TerminalRoutes(const Stores& stores)
    : stores_(stores)
{
}

// Registering a known device again is allowed at any time; the limit concerns new ones.
Answer TerminalRoutes::registerDevice(const RouteCall& call) const
{
    // With exceptions switched off, unreadable text gives a discarded value, which isn't an
    // object, so it gets the same 400 as a body of the wrong shape.
    const Json body = Json::parse(call.body, nullptr, false);
    if (!body.is_object() || !isNonEmptyText(body.value("device_id", Json())))
        return Answer::failure(400, "BAD_REQUEST", "\"device_id\" must be non-empty text");
    const std::string& tenantId = call.caller().tenantId;
    // The "user_id" may be left out; if given, it must equal the shop's id, and a value that isn't
    // text differs from it and is refused too.
    if (body.contains("user_id") && body["user_id"] != tenantId)
        return Answer::failure(403, "FORBIDDEN", "A terminal can only be registered with the caller's own shop");
    const std::string deviceId = body["device_id"].get<std::string>();
    const std::string& caller = call.caller().userId;
    // The cheaper exemptions are tested first, and the count is asked for only when neither
    // applies. A person with 5 recent registrations is refused a sixth new device, while a device
    // the shop already knows still passes.
    if (!managesTheTill(call) && !stores_.terminals.find(tenantId, deviceId)
        && stores_.terminals.recentRegistrations(tenantId, caller, registrationWindow) >= registrationsPerWindow)
        return Answer::failure(429, "TOO_MANY_TERMINALS", "Too many new terminals registered; try again tomorrow");
    const std::string prefix = stores_.terminals.registerDevice(tenantId, deviceId, caller);
    return {200, {{"success", true}, {"prefix", prefix}}};
}

Answer TerminalRoutes::bootstrap(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string terminalId = terminalInQuery(call);
    // This check must stay ahead of the terminal() call below, which uses the stored terminal
    // without testing that it exists.
    if (auto refusal = TillRequest::refuseTerminal(stores_.terminals, call, terminalId))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    const auto openShift = stores_.shifts.openOn(tenantId, terminalId);
    // "open_shift" is null when no shift is open on this terminal, so the member is present either
    // way.
    return {200,
        {{"success", true}, {"me", {{"staff_id", call.caller().userId}, {"is_manager", managesTheTill(call)}}},
            {"settings", stores_.staff.settings(tenantId)}, {"staff", staffList(tenantId)},
            {"terminal", terminal(tenantId, terminalId)},
            {"open_shift", openShift ? ShiftJson::of(*openShift) : Json()}}};
}

// The terminal and the label are checked before the caller's role, so a malformed request gets its
// own error even from someone who may not rename.
Answer TerminalRoutes::relabel(const RouteCall& call) const
{
    const auto body = objectBody(call.body);
    if (!body)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *body))
        return std::move(*refusal);
    const std::string& terminalId = call.parameter("id");
    if (auto refusal = TillRequest::refuseTerminal(stores_.terminals, call, terminalId))
        return std::move(*refusal);
    if (!body->contains("label") || !(*body)["label"].is_string())
        return Answer::badRequest("\"label\" must be text");
    if (!managesTheTill(call))
        return TillRequest::breach("NOT_A_MANAGER", "Only a manager names the counter");
    const std::string& tenantId = call.caller().tenantId;
    stores_.terminals.setLabel(tenantId, terminalId, (*body)["label"].get<std::string>());
    // The terminal is read again after the change, so the answer carries the label as stored.
    return {200, {{"success", true}, {"terminal", terminal(tenantId, terminalId)}}};
}

// The owner is accepted without a look at the staff store. Anyone else needs a staff entry whose
// policy makes them an approver; no entry means no.
bool TerminalRoutes::managesTheTill(const RouteCall& call) const
{
    if (TillRequest::byOwner(call))
        return true;
    const auto member = stores_.staff.member(call.caller().tenantId, call.caller().userId);
    // The second argument tells whether the policy is an owner's, as staffList() shows; here the
    // owner has already been answered above.
    return member && TillPolicy(member->policy, false).isApprover();
}

Json TerminalRoutes::staffList(const std::string& tenantId) const
{
    Json staff = Json::array();
    for (const TillStaffStore::Member& member : stores_.staff.staffOf(tenantId)) {
        staff.push_back({{"staff_id", member.id}, {"name", member.name}, {"role", member.role},
            {"policy", TillPolicy(member.policy, member.role == "owner").json()}});
    }
    return staff;
}

// The terminal must be known to the shop: the result of find() is used unchecked, so callers run
// TillRequest::refuseTerminal first.
Json TerminalRoutes::terminal(const std::string& tenantId, const std::string& terminalId) const
{
    const auto stored = stores_.terminals.find(tenantId, terminalId);
    auto lastTerminalSeq = stored->lastTerminalSeq;
    // The higher number wins, so the till doesn't continue from one already used: 40 stored and 42
    // in the sales gives 42. With a number on one side alone, that one is taken, and with none the
    // answer is null.
    if (const auto ofSales = stores_.sales.lastTerminalSeq(tenantId, terminalId))
        lastTerminalSeq = std::max(lastTerminalSeq.value_or(0), *ofSales);
    // Counted for the whole shop, not per terminal; 0 stands for none yet and is sent as null.
    const std::int64_t lastZSeq = stores_.shifts.lastZSeq(tenantId);
    return {{"id", terminalId}, {"label", stored->label}, {"number", stored->number},
        {"last_terminal_seq", lastTerminalSeq ? Json(*lastTerminalSeq) : Json()},
        {"last_z_seq", lastZSeq > 0 ? Json(lastZSeq) : Json()}};
}

} // namespace shop_backend
