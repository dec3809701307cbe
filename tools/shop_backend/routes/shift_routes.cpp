/*
 * Serves the till's shifts: opening one, moving cash in its drawer, closing it, and looking up the
 * current one or a page of them. A write reads its body through readTillBody() and checks its
 * fields before it changes the store, then passes the terminal's number on with noteTerminalSeq().
 * Sent again, a movement is recognised by its id and a close by its person, cash and moment, and
 * both are answered from what is stored. Expected cash comes from ShiftCash, and movements that
 * reach a closed shift go on to ShiftBook. Callers who count blind get no figures of an open
 * shift.
 */
#include "shift_routes.h"

#include "approval_routes.h"
#include "caller_actor.h"
#include "callers_shop.h"
#include "checked_sum.h"
#include "minor_units.h"
#include "request_body.h"
#include "sale_filter.h"
#include "shift_book.h"
#include "shift_cash.h"
#include "shift_json.h"
#include "shift_store.h"
#include "terminal_store.h"
#include "till_numbers.h"
#include "till_policy.h"
#include "till_request.h"
#include "till_sales.h"
#include "till_staff_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Has to match the kinds listed in shift_cash.cpp: one added only here would be stored, but would
// be missing from the summary and lost when a closed shift's figures are read back.
constexpr std::array<std::string_view, 5> kMovementKinds {"pay_in", "pay_out", "petty_expense", "safe_drop",
    "owner_draw"};
constexpr std::int64_t defaultPageSize = 15;
constexpr std::int64_t largestPageSize = 100;

// The body of a till write once it is an object naming the caller's shop and a terminal
// registered with it; else the refusal.
std::optional<Answer> readTillBody(TerminalStore& terminals, const RouteCall& call, Json& body)
{
    auto parsed = objectBody(call.body);
    if (!parsed)
        return Answer::notAnObject();
    if (auto refusal = refuseOtherShopInBody(call, *parsed))
        return refusal;
    // Runs after the shop check, so the terminal is looked up only for a body that passed as the
    // caller's own shop's.
    if (auto refusal = TillRequest::refuseTerminal(terminals, call, TillRequest::text(*parsed, "terminal_id")))
        return refusal;
    // The caller's body is filled only when nothing was refused, so it stays null on each path
    // that returns an answer.
    body = std::move(*parsed);
    return std::nullopt;
}

std::string queryText(const RouteCall& call, const char* name)
{
    const auto found = call.query.find(name);
    return found == call.query.end() ? std::string() : found->second;
}

// 400 for a "terminal_seq" that is given but no number of the till's count.
std::optional<Answer> refuseTerminalSeq(const Json& body)
{
    const auto given = body.find("terminal_seq");
    if (given == body.end() || given->is_null())
        return std::nullopt;
    // The number is optional, but a given one is checked before anything is stored, because
    // noteTerminalSeq() later hands it to the terminal's count as it is.
    const auto seq = TillRequest::integer(body, "terminal_seq");
    if (!seq || *seq < 1 || *seq > kMostTillNumber)
        return Answer::badRequest(
            "\"terminal_seq\" must be a whole number from 1 to " + std::to_string(kMostTillNumber));
    return std::nullopt;
}

std::int64_t queryNumber(const RouteCall& call, const char* name, std::int64_t fallback)
{
    const std::string text = queryText(call, name);
    std::int64_t number = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number above 0: "20" gives 20, while "20x", "-3", "0", an empty
    // text and a number too large for 64 bits give the fallback.
    return parsed.ec == std::errc {} && parsed.ptr == text.data() + text.size() && number > 0 ? number : fallback;
}

Answer shiftNotFound()
{
    return Answer::failure(404, "SHIFT_NOT_FOUND", "The shop has no shift of that \"shift_uuid\"");
}

Json movementJson(const ShiftStore::Movement& movement)
{
    return {{"id", movement.id}, {"shift_uuid", movement.shiftUuid}, {"kind", movement.kind},
        {"amount", MinorUnits::toCurrencyUnits(movement.amount)}, {"category", movement.category},
        {"note", movement.note}, {"actor_id", movement.actorId},
        {"approval_id", movement.approvalId.empty() ? Json() : Json(movement.approvalId)}};
}

Json closeAnswer(const ShiftStore::Shift& shift, std::int64_t wantedZSeq)
{
    // The braces below are evaluated from left to right, so "recon_status" is copied out before
    // the shift is moved into the answer; swapping the two would read a moved-from value. A till
    // that asked for Z number 7 and got 9 sees "z_seq" 9 and "z_seq_reassigned" true.
    Json shown = ShiftJson::of(shift);
    return {{"success", true}, {"z_seq", *shift.zSeq}, {"z_seq_reassigned", *shift.zSeq != wantedZSeq},
        {"recon_status", shown["recon_status"]}, {"shift", std::move(shown)}};
}

// Whether a close asks for what the one that stands did: the same person counting the
// same cash at the same moment, as a till sends its close again.
bool sameClose(const ShiftStore::Closing& stood, const ShiftStore::Closing& asked)
{
    // Leaves out the expected cash and the report, which the repeated request hasn't been given
    // yet at the time it is compared.
    return stood.closedById == asked.closedById && stood.countedCash == asked.countedCash
        && stood.clientClosedAt == asked.clientClosedAt;
}

Answer closedAlready(const ShiftStore::Shift& shift)
{
    Answer refusal = Answer::failure(409, "SHIFT_ALREADY_CLOSED", "The shift was closed already, as \"shift\" shows");
    // The shift goes along with the refusal, so the till can show who closed it and with what
    // count.
    refusal.body["shift"] = ShiftJson::of(shift);
    return refusal;
}

} // namespace

ShiftRoutes::ShiftRoutes(const Stores& stores)
    : shifts_(stores.shifts)
    , terminals_(stores.terminals)
    , staff_(stores.staff)
    , sales_(stores.sales)
    , book_(stores.book)
    , approvals_(stores.approvals)
    , accounts_(stores.accounts)
{
}

Answer ShiftRoutes::open(const RouteCall& call) const
{
    Json body;
    if (auto refusal = readTillBody(terminals_, call, body))
        return std::move(*refusal);
    const std::string shiftUuid = TillRequest::text(body, "shift_uuid");
    if (shiftUuid.empty())
        return Answer::badRequest("\"shift_uuid\" must be non-empty text");
    // A missing field is handed on as null, so it is judged by the same check as a wrong one.
    const auto openingFloat = MinorUnits::amount(body.value("opening_float", Json()));
    if (!openingFloat)
        return Answer::badRequest("\"opening_float\" must be an amount of 0 or more");
    if (auto refusal = refuseTerminalSeq(body))
        return std::move(*refusal);
    // Has to come before the id and name are read from the body. If the id is still empty
    // afterwards, the caller's own is used.
    CallerActor::stamp(call, accounts_, body, {"opened_by_id", "opened_by_name"});
    std::string openedById = TillRequest::text(body, "opened_by_id");
    if (openedById.empty())
        openedById = call.caller().userId;
    // The business date is cut to its first ten characters, so "2024-05-01T08:00:00" is stored as
    // "2024-05-01".
    const auto opened = shifts_.open({call.caller().tenantId, TillRequest::text(body, "terminal_id"), shiftUuid,
        openedById, TillRequest::text(body, "opened_by_name"), *openingFloat,
        TillRequest::text(body, "client_opened_at"), TillRequest::text(body, "business_date").substr(0, 10)});
    noteTerminalSeq(call, body);
    Json answer {{"success", true}};
    // Another open shift is no failure here: the answer stays 200, marked with the conflict, and
    // "shift" is the one the store returned.
    if (opened.outcome == ShiftStore::OpenOutcome::OtherOpen)
        answer["conflict"] = "already_open";
    answer["shift"] = ShiftJson::of(opened.shift);
    return {200, std::move(answer)};
}

Answer ShiftRoutes::moveCash(const RouteCall& call) const
{
    Json body;
    if (auto refusal = readTillBody(terminals_, call, body))
        return std::move(*refusal);
    const std::string id = TillRequest::text(body, "id");
    const std::string shiftUuid = TillRequest::text(body, "shift_uuid");
    if (id.empty() || shiftUuid.empty())
        return Answer::badRequest("\"id\" and \"shift_uuid\" must be non-empty text");
    const std::string kind = TillRequest::text(body, "kind");
    if (std::find(kMovementKinds.begin(), kMovementKinds.end(), kind) == kMovementKinds.end())
        return Answer::badRequest("\"kind\" must be pay_in, pay_out, petty_expense, safe_drop or owner_draw");
    const auto amount = MinorUnits::amount(body.value("amount", Json()));
    // Zero is refused as well, unlike for the opening float, since a movement of nothing would
    // only add an empty record.
    if (!amount || *amount < 1)
        return Answer::badRequest("\"amount\" must be an amount above 0");
    if (auto refusal = refuseTerminalSeq(body))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    // Comes before the checks of the shift and the approval, so a movement sent again gets its
    // stored record back even if the shift has closed since, and its approval isn't redeemed a
    // second time.
    if (auto done = shifts_.findMovement(tenantId, id))
        return {200, {{"success", true}, {"movement", movementJson(*done)}}};
    const auto shift = shifts_.find(tenantId, shiftUuid);
    if (!shift)
        return shiftNotFound();
    // A closed shift still takes a movement that the till numbered before its close, such as one
    // that was delayed on its way.
    if (!shift->open && !ShiftBook::madeBeforeClose(*shift, body))
        return Answer::failure(409, "SHIFT_CLOSED", "The shift is closed");
    // Tested apart from the approval below, so an approval can't stand in for the owner.
    if (kind == "owner_draw" && !TillRequest::byOwner(call))
        return TillRequest::breach("OWNER_ONLY", "Only the owner draws cash for themselves");
    // Tested before storing, since the shift's sums are held at the limit of 64 bits and a total
    // beyond it would no longer be exact.
    if (ShiftCash::of(shifts_, sales_, *shift).wouldExceed(kind, *amount))
        return TillRequest::breach("SHIFT_MOVEMENTS_TOO_LARGE",
            "The shift's movements of this kind would add up to more than any amount");
    const std::string approvalId = TillRequest::text(body, "approval_id");
    // Without an approval, cash going out is measured against the caller's own policy; a pay-in
    // needs neither.
    if (approvalId.empty() && !ShiftCash::bringsCashIn(kind)) {
        if (auto refusal = refuseCashOut(call, *amount))
            return std::move(*refusal);
    }
    if (!approvalId.empty()) {
        // The last check of all, so a movement refused for another reason leaves its approval
        // unredeemed. The amount and the movement's id are passed along, which ties the approval
        // to this movement.
        if (auto refusal
            = approvals_.redeem(call, approvalId, "cash_out", *amount, TillRequest::text(body, "approved_by"), id))
            return std::move(*refusal);
    }
    // The till's local time of the movement, as a sale keeps its own date.
    const auto madeAt = SaleFilter::bound(TillRequest::text(body, "client_created_at").substr(0, 19), false);
    // The actor is the signed-in caller and not a name from the body. A creation time that can't
    // be read is stored as empty text and doesn't refuse the movement.
    const ShiftStore::Movement movement {tenantId, id, shiftUuid, kind, *amount, TillRequest::text(body, "category"),
        TillRequest::text(body, "note"), call.caller().userId, approvalId, madeAt.value_or("")};
    shifts_.addMovement(movement);
    // An open shift picks the movement up from the store by itself, but a closed one is read from
    // its kept figures and would miss it.
    if (!shift->open)
        book_.movedLate(*shift, kind, *amount);
    noteTerminalSeq(call, body);
    return {200, {{"success", true}, {"movement", movementJson(movement)}}};
}

std::optional<Answer> ShiftRoutes::refuseCashOut(const RouteCall& call, std::int64_t amount) const
{
    // The owner is bound by no policy, so the staff record isn't even looked up.
    if (TillRequest::byOwner(call))
        return std::nullopt;
    const auto member = staff_.member(call.caller().tenantId, call.caller().userId);
    // A caller without a staff record is judged by an empty policy, whose defaults then decide.
    const TillPolicy policy(member ? member->policy : Json::object(), false);
    if (!policy.canCashOut())
        return TillRequest::breach("CASH_OUT_NOT_PERMITTED", "The caller's policy allows no cash out without approval");
    // The limit itself is still allowed: with a limit of 5000, an amount of 5000 passes and 5001
    // is refused. A policy without a limit sets no bound.
    if (const auto limit = policy.maxCashOut(); limit && amount > *limit)
        return TillRequest::breach("CASH_OUT_ABOVE_LIMIT", "The amount is above the caller's cash-out limit");
    return std::nullopt;
}

Answer ShiftRoutes::close(const RouteCall& call) const
{
    Json body;
    if (auto refusal = readTillBody(terminals_, call, body))
        return std::move(*refusal);
    const std::string shiftUuid = TillRequest::text(body, "shift_uuid");
    // The till's own Z number is a hint: the shop numbers its Z reports itself.
    const auto wantedZSeq = TillRequest::integer(body, "z_seq");
    const auto counted = MinorUnits::amount(body.value("counted_cash", Json()));
    if (shiftUuid.empty() || !wantedZSeq || *wantedZSeq < 1 || !counted)
        return Answer::badRequest(
            "A close needs \"shift_uuid\", a \"z_seq\" of 1 or more and a \"counted_cash\" amount of 0 or more");
    Json snapshot = body.value("z_snapshot", Json::object());
    if (!snapshot.is_object())
        return Answer::badRequest("\"z_snapshot\" must be an object");
    // Three states are kept apart: true, false and not told, the last being stored as no value.
    const Json blind = body.value("blind", Json());
    if (!blind.is_null() && !blind.is_boolean())
        return Answer::badRequest("\"blind\" must be true or false");
    if (auto refusal = refuseTerminalSeq(body))
        return std::move(*refusal);
    CallerActor::stamp(call, accounts_, body, {"closed_by_id", "closed_by_name"});
    std::string closedById = TillRequest::text(body, "closed_by_id");
    if (closedById.empty())
        closedById = call.caller().userId;
    // The expected cash and the report are only placeholders here, filled in below once the shift
    // is known to be open. What sameClose() compares is already complete.
    ShiftStore::Closing closing {closedById, TillRequest::text(body, "closed_by_name"),
        TillRequest::text(body, "client_closed_at"), *counted, 0, "",
        blind.is_null() ? std::nullopt : std::optional(blind.get<bool>())};
    const std::string& tenantId = call.caller().tenantId;
    const auto shift = shifts_.find(tenantId, shiftUuid);
    if (!shift)
        return shiftNotFound();
    // A till that got no answer sends its close again and must receive the same result, not an
    // error; a close that differs in person, cash or moment is refused with the one that stands.
    if (!shift->open)
        return sameClose(*shift->closing, closing) ? Answer {200, closeAnswer(*shift, *wantedZSeq)}
                                                   : closedAlready(*shift);
    // Taken only after the repeated close has been answered, so sending a close again doesn't ask
    // for another number, and before the report is written out, which has to carry it.
    const std::int64_t zSeq = shifts_.nextZSeq(tenantId);
    // The stored report names the Z number the shift was closed under.
    if (snapshot.contains("header") && snapshot["header"].is_object())
        snapshot["header"]["z_seq"] = zSeq;
    // Counted from the records while the shift is still open. The figures stored with it are what
    // later reads and late writes build on, so they must be taken before close().
    const ShiftCash cash = ShiftCash::of(shifts_, sales_, *shift);
    closing.expectedCash = cash.expected();
    closing.figures = cash.figures();
    closing.terminalSeq = TillRequest::integer(body, "terminal_seq");
    closing.zSnapshot = snapshot.dump();
    shifts_.close(tenantId, shiftUuid, closing, zSeq);
    noteTerminalSeq(call, body);
    // Read again because the copy above still shows the shift as open, without the Z number that
    // closeAnswer() needs.
    return {200, closeAnswer(*shifts_.find(tenantId, shiftUuid), *wantedZSeq)};
}

Answer ShiftRoutes::current(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string terminalId = queryText(call, "terminal_id");
    if (auto refusal = TillRequest::refuseTerminal(terminals_, call, terminalId))
        return std::move(*refusal);
    const auto shift = shifts_.openOn(call.caller().tenantId, terminalId);
    // Having no open shift is an ordinary state of a terminal, so it is answered with 200 and
    // "active" false rather than 404.
    if (!shift)
        return {200, {{"success", true}, {"active", false}, {"shift", nullptr}, {"summary", nullptr}}};
    // Someone who counts blind still sees the shift, but gets null for the summary, which would
    // give away the expected cash.
    return {200,
        {{"success", true}, {"active", true}, {"shift", ShiftJson::of(*shift)},
            {"summary", countsBlind(call) ? Json() : ShiftCash::of(shifts_, sales_, *shift).summary()}}};
}

Answer ShiftRoutes::list(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const std::string& tenantId = call.caller().tenantId;
    const std::int64_t page = queryNumber(call, "page", 1);
    // A limit of 500 is cut to 100; a missing or unusable one becomes 15.
    const std::int64_t limit = std::min(queryNumber(call, "limit", defaultPageSize), largestPageSize);
    const std::string from = queryText(call, "from");
    const std::string to = queryText(call, "to");
    const std::int64_t total = shifts_.count(tenantId, from, to);
    // A page past the last holds nothing, however far past it is.
    const auto skipped = CheckedSum::multiply(page - 1, limit);
    Json rows = Json::array();
    const bool blind = countsBlind(call);
    // The product is empty when it overflows, which is treated like a page past the end, so the
    // store is never asked for such an offset.
    if (skipped && *skipped < total) {
        // Only open shifts are hidden from blind counters: once a shift is closed its count is
        // made, and its figures can be shown.
        for (const ShiftStore::Shift& shift : shifts_.list(tenantId, from, to, *skipped, limit)) {
            rows.push_back(shift.open && blind ? ShiftJson::listRow(shift, std::nullopt)
                                               : ShiftJson::listRow(shift, ShiftCash::of(shifts_, sales_, shift)));
        }
    }
    // With 40 shifts and 15 to a page, page 2 skips 15 and holds 15, and 30 < 40 means more
    // follow; page 3 skips 30, holds 10 and is the last.
    const bool hasMore = skipped && *skipped + static_cast<std::int64_t>(rows.size()) < total;
    return {200,
        {{"success", true}, {"data", std::move(rows)}, {"hasMore", hasMore},
            {"pageInfo", {{"page", page}, {"limit", limit}, {"total", total}}}}};
}

bool ShiftRoutes::countsBlind(const RouteCall& call) const
{
    // Owners see the figures whatever the shop's settings say.
    if (TillRequest::byOwner(call))
        return false;
    const std::string& tenantId = call.caller().tenantId;
    const auto member = staff_.member(tenantId, call.caller().userId);
    // The caller's policy is asked together with the shop's settings, as blindClose() takes both
    // into account; a caller without a staff record brings an empty policy.
    return TillPolicy(member ? member->policy : Json::object(), false).blindClose(staff_.settings(tenantId));
}

// Called after the write is stored, so a refused request doesn't raise the terminal's number. A
// body without the number leaves it as it is.
void ShiftRoutes::noteTerminalSeq(const RouteCall& call, const Json& body) const
{
    if (const auto seq = TillRequest::integer(body, "terminal_seq"))
        terminals_.raiseTerminalSeq(call.caller().tenantId, TillRequest::text(body, "terminal_id"), *seq);
}

} // namespace shop_backend
