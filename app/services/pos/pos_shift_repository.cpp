/*
 * Runs a till's shift work against the local store first and the backend second. Opening a shift,
 * moving cash and closing share one path: check the arguments, load a fresh session, build the
 * request body and the local rows, store them in one call, send the stored payload, then read the
 * store again for the answer. A failed store call stops the path before anything is sent.
 * refreshFromServer works the other way and writes the backend's view into the settings and the
 * store. Rows hold money in whole minor units and request bodies in currency units, so amounts are
 * converted as a body is built.
 */
#include "services/pos/pos_shift_repository.h"

#include <algorithm>
#include <array>

#include "core/json_values.h"
#include "core/log_line.h"
#include "core/new_uuid.h"
#include "db/ledger_draft.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/pos/shift_answers.h"
#include "services/pos/shift_math.h"
#include "services/sync/sync_service.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;
using json_values::textOrEmpty;

const QString kBootstrapPath = QStringLiteral("/api/pos/bootstrap");
const QString kOpenPath = QStringLiteral("/api/pos/shifts/open");
const QString kMovementPath = QStringLiteral("/api/pos/shifts/cash-movement");
const QString kClosePath = QStringLiteral("/api/pos/shifts/close");
const QString kCurrentPath = QStringLiteral("/api/pos/shifts/current");
const QString kTerminalsPath = QStringLiteral("/api/pos/terminals");
const QString kPost = QStringLiteral("POST");

// "pay_in" is the one kind that adds cash; recordCashMovement books the other four as negative
// amounts.
constexpr std::array<const char*, 5> kMovementKinds{"pay_in", "pay_out", "petty_expense", "safe_drop", "owner_draw"};

std::string text(const QString& value) { return value.toStdString(); }

// Local time without an offset, as the till tables keep it.
std::string localIso(const QDateTime& moment) {
  // For example 2024-03-05T09:07:02.045. Request bodies carry the same moment with its offset
  // instead.
  return text(moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
}

// The store reports a broken rule as a DbError whose message is exactly the state constant, so
// this tells an expected refusal from a real database failure.
bool isStoreState(const DbError& error, const char* state) { return error.message == QLatin1String(state); }

QString uuidOf(const Json& shift) { return textOrEmpty(member(shift, "shift_uuid")); }

// Appends the members of `more` to `body`, keeping their order.
void append(Json& body, const Json& more) {
  // A name already in `body` keeps its place and takes the new value; a new name goes to the end.
  for (const auto& [name, value] : more.items()) {
    body[name] = value;
  }
}

// The body of a refusal, as the argument of the till's failure.
QString answerText(const Json& data) { return QString::fromStdString(data.dump()); }

// Keeps "not told" apart from 0: a missing or non-numeric counter becomes nothing instead of a
// number.
std::optional<qint64> wholeOrNone(const Json& value) {
  return value.is_number() ? std::optional(json_values::wholeNumber(value)) : std::nullopt;
}

// The match is exact and case-sensitive, so "Pay_In" or a padded name is refused.
bool isMovementKind(const QString& kind) {
  return std::any_of(kMovementKinds.begin(), kMovementKinds.end(),
                     [&kind](const char* known) { return kind == QLatin1String(known); });
}

}  // namespace

// `api` is held by reference and the coroutines below use this object after they resume, so both
// must outlive every task started here.
PosShiftRepository::PosShiftRepository(ApiService& api, PosLocalStore store) : api_(api), store_(store) {}

// Gives an unknown shop, actor or terminal the one failure code "no_session", which the callers
// pass on as it is.
QCoro::Task<PosResult<PosSession>> PosShiftRepository::session() {
  QCoro::Task<std::optional<PosSession>> loading = PosSession::load(api_, store_);
  std::optional<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return PosError(PosFailure(QStringLiteral("no_session")));
  }
  co_return std::move(*session);
}

QCoro::Task<PosResult<ShiftState>> PosShiftRepository::load() {
  QCoro::Task<PosResult<PosSession>> loading = session();
  const PosResult<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return session.error();
  }
  co_return stateOf(session.value());
}

// Reads the store without suspending. Having no open shift is a success with both shift and
// summary empty, so a caller can tell "no shift" from a shift with zero totals.
PosResult<ShiftState> PosShiftRepository::stateOf(const PosSession& session) {
  const DbResult<std::optional<Json>> shift = store_.openShift(session.userId, session.terminalId);
  if (!shift) {
    return PosError(shift.error());
  }
  std::optional<ShiftSummary> summary;
  if (shift.value()) {
    PosResult<ShiftSummary> totals = summaryOf(*shift.value());
    if (!totals) {
      return totals.error();
    }
    summary = std::move(totals.value());
  }
  // Counted for the whole shop id, not for this shift alone, so rows of an earlier shift that
  // still wait also hold back serverExpectedCash.
  const DbResult<qint64> pending = store_.pendingCount(session.userId);
  if (!pending) {
    return PosError(pending.error());
  }
  return ShiftState{session, shift.value(), std::move(summary), pending.value()};
}

// Adds the totals up from the ledger rows at every call, starting from the row's opening float in
// minor units, so a movement just written is already in the figures.
PosResult<ShiftSummary> PosShiftRepository::summaryOf(const Json& shift) {
  const DbResult<std::vector<LedgerTotalsRow>> rows = store_.totalsRowsForShift(uuidOf(shift));
  if (!rows) {
    return PosError(rows.error());
  }
  return ShiftMath::summarize(json_values::wholeNumber(member(shift, "opening_float")), rows.value());
}

// The steps run in a fixed order: cache the bootstrap, set the flags, settle the counter's name
// and number, raise the counters, then compare the open shifts. A store failure is logged and,
// before the last step, ends the refresh, leaving what was already written in place.
QCoro::Task<> PosShiftRepository::refreshFromServer() {
  QCoro::Task<std::optional<PosSession>> loading = PosSession::load(api_, store_);
  const std::optional<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return;
  }
  const auto skipped = [](const QString& why) { logLine(QStringLiteral("[POS] refresh skipped: ") + why); };
  QCoro::Task<ApiResult> asking =
      api_.get(kBootstrapPath, Json{{"user_id", text(session->userId)}, {"terminal_id", text(session->terminalId)}});
  const ApiResult answer = co_await std::move(asking);
  if (!answer) {
    skipped(answer.error().message);
    co_return;
  }
  // A cached bootstrap may predate this terminal's latest shift: its "open_shift" would
  // mark a good shift force-closed or adopt one closed since.
  const Json& body = answer->body;
  // Such an answer is dropped whole and without a log line before the first write, so the earlier
  // settings and flags stay in force. The offline mark must be the JSON value true; the text
  // "true" does not count.
  if (answer->fromCache || !body.is_object() || member(body, "offline") == true || member(body, "settings").is_null()) {
    co_return;
  }
  // Comes first so that the flags below are not taken from a bootstrap whose settings could not be
  // stored.
  if (const DbStatus cached = store_.cacheBootstrap(session->userId, body); !cached) {
    skipped(cached.error().message);
    co_return;
  }
  SettingsStore& settings = SettingsStore::instance();
  // Anything but JSON true writes false. A bootstrap without "me" therefore withdraws a manager
  // flag set earlier instead of leaving it standing.
  settings.set(keys::posIsManager, member(member(body, "me"), "is_manager") == true);
  settings.set(keys::rxItemsServer, member(member(body, "features"), "rx_items") == true);
  if (const Json& terminal = member(body, "terminal"); terminal.is_object()) {
    const QString label = textOrEmpty(member(terminal, "label")).trimmed();
    const QString storedName = settings.get(PosSession::counterNameKey()).value_or(QString()).trimmed();
    // Without a valid number the one stored earlier stays.
    if (const std::optional<qint64> number = PosSession::numberOf(terminal)) {
      settings.set(PosSession::counterNumberKey(), *number);
    }
    // The backend's label wins over the name stored here. Only when it has none does the stored
    // name go up, and then only for a manager.
    if (!label.isEmpty()) {
      settings.set(PosSession::counterNameKey(), label);
    } else if (!storedName.isEmpty() && session->isManager()) {
      // saveCounterName reports no refusal by the backend, and the name is known not to be blank,
      // so a failure here means that the session could not be loaded again.
      QCoro::Task<PosStatus> naming = saveCounterName(storedName);
      if (const PosStatus named = co_await std::move(naming); !named) {
        skipped(QStringLiteral("the counter name was not sent"));
      }
    }
    // Must succeed before the shifts are compared: on failure the refresh ends, so no shift is
    // adopted while the counters may lag behind the backend's.
    const DbStatus raised = store_.raiseCounters(session->userId, wholeOrNone(member(terminal, "last_terminal_seq")),
                                                 wholeOrNone(member(terminal, "last_z_seq")));
    if (!raised) {
      skipped(raised.error().message);
      co_return;
    }
  }
  // Acts on two mismatches: a shift only the backend has is adopted, and a synced one only the
  // till has is marked. When both sides have a shift, nothing changes here, even if their uuids
  // differ.
  const DbResult<std::optional<Json>> local = store_.openShift(session->userId, session->terminalId);
  if (!local) {
    skipped(local.error().message);
    co_return;
  }
  const Json& serverShift = member(body, "open_shift");
  if (!local.value() && serverShift.is_object()) {
    // A shift closed here stays closed: the backend lists it open until its close,
    // waiting in the outbox, reaches it.
    const DbStatus adopted = store_.adoptServerShift(ShiftAnswers::localRowOf(serverShift));
    // That refusal is the expected case described above, so it is not logged; other failures are.
    if (!adopted && !isStoreState(adopted.error(), PosLocalStore::kShiftClosedHere)) {
      skipped(adopted.error().message);
    }
  } else if (local.value() && !serverShift.is_object() &&
             textOrEmpty(member(*local.value(), "sync_state")) == QLatin1String("synced")) {
    // Limited to synced shifts because a queued one may not have reached the backend yet, and its
    // absence there would prove nothing. Only the remote state is written; the row's own status is
    // left alone.
    const DbStatus marked = store_.updateShift(uuidOf(*local.value()), Json{{"remote_state", "force_closed"}});
    if (!marked) {
      skipped(marked.error().message);
    }
  }
}

// Whether a shift is already open is decided by the store at the insert, not checked beforehand.
// An open that cannot be delivered now still succeeds, and the till works on with its local shift.
QCoro::Task<PosResult<ShiftState>> PosShiftRepository::openShift(std::optional<Json> floatBreakdown,
                                                                 qint64 openingFloat) {
  // Zero is a valid float: a drawer may start empty.
  if (openingFloat < 0) {
    co_return PosError(PosFailure(QStringLiteral("float_invalid")));
  }
  QCoro::Task<PosResult<PosSession>> loading = session();
  const PosResult<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return session.error();
  }
  const PosSession& who = session.value();
  // Made on the till, so the shift has its identity before the backend hears of it. The same uuid
  // names the row, the ledger entry and the end of the idempotency key.
  const QString shiftUuid = newUuid();
  const QString key = QStringLiteral("shift-open-") + shiftUuid;
  // Taken once, so that the row's time, the request's time and the business date agree even when
  // midnight passes while the request is built.
  const QDateTime now = QDateTime::currentDateTime();
  const std::string businessDate = text(PosWriteInterceptor::localDate(now));

  Json body{{"user_id", text(who.userId)}, {"shift_uuid", text(shiftUuid)}};
  append(body, who.attribution());
  append(body, Json{{"opened_by_id", text(who.actorId)},
                    {"opened_by_name", text(who.actorName)},
                    {"opening_float", ShiftMath::toUnits(openingFloat)}});
  if (floatBreakdown) {
    body["float_breakdown"] = *floatBreakdown;
  }
  append(body, Json{{"client_opened_at", text(PosWriteInterceptor::localIsoWithOffset(now))},
                    {"business_date", businessDate},
                    {"tz_offset_min", PosWriteInterceptor::utcOffsetMinutes(now)}});
  // The breakdown is kept as JSON text in the row but sent as an object in the body; without one
  // the row holds null and the body leaves the field out.
  const Json row{{"shift_uuid", text(shiftUuid)},
                 {"tenant_id", text(who.userId)},
                 {"terminal_id", text(who.terminalId)},
                 {"status", "open"},
                 {"opened_by_id", text(who.actorId)},
                 {"opened_by_name", text(who.actorName)},
                 {"opened_at", localIso(now)},
                 {"business_date", businessDate},
                 {"opening_float", openingFloat},
                 {"float_breakdown", floatBreakdown ? Json(floatBreakdown->dump()) : Json()},
                 {"sync_state", "queued"}};
  LedgerDraft draft = draftFor(who, shiftUuid, QStringLiteral("shift_open"), kOpenPath, body, key, shiftUuid);
  if (const DbStatus inserted = store_.insertOpenShift(draft, row); !inserted) {
    if (isStoreState(inserted.error(), PosLocalStore::kShiftAlreadyOpen)) {
      co_return PosError(PosFailure(QStringLiteral("shift_already_open")));
    }
    co_return PosError(inserted.error());
  }
  // Sends the draft's payload as it stands after the insert, not `body`, so the request matches
  // the stored entry.
  QCoro::Task<SyncResult> sending = SyncService::sendInTurn(draft.payload, urlOf(kOpenPath), key, kPost, api_);
  const SyncResult result = co_await std::move(sending);
  if (const PosStatus opened = openOutcome(shiftUuid, result); !opened) {
    co_return opened.error();
  }
  co_return stateOf(who);
}

// Sorts the answer into failure or success. An undelivered request is a success, because the shift
// exists locally and its request waits.
PosStatus PosShiftRepository::openOutcome(const QString& shiftUuid, const SyncResult& result) {
  if (result.rejected) {
    return PosError(PosFailure(QStringLiteral("open_rejected"), answerText(result.data)));
  }
  const Json& serverShift = member(result.data, "shift");
  // Three ways to plain success: nothing confirmed yet, no conflict, or a conflict naming this
  // very uuid, which means the backend already has this open.
  if (!result.ok || member(result.data, "conflict") != "already_open" || uuidOf(serverShift) == shiftUuid) {
    return {};
  }
  // The answer alone does not tell how the conflict ended. The verdict is read from the row's
  // remote state, so this must run after the answer has been taken into the shift.
  const DbResult<std::optional<Json>> own = store_.shiftByUuid(shiftUuid);
  if (!own) {
    return PosError(own.error());
  }
  // The backend's open shift is one this till closed, its close still on its way: the new
  // shift was refused rather than reopen it.
  if (own.value() && member(*own.value(), "remote_state") == "rejected") {
    return PosError(PosFailure(QStringLiteral("previous_shift_open_on_server"),
                               scalarText(member(serverShift, "shift_number")).value_or(QStringLiteral("-"))));
  }
  // A conflict that did not leave the own row rejected is no failure; the caller then reads
  // whichever shift the store now holds open.
  return {};
}

// `amount` is positive minor units for every kind; the direction comes from `kind`. The checks run
// from argument to role to open shift to cash-out policy, and the first that fails gives the code.
QCoro::Task<PosResult<ShiftState>> PosShiftRepository::recordCashMovement(qint64 amount,
                                                                          std::optional<CashOutApproval> approval,
                                                                          QString category, QString kind,
                                                                          QString note) {
  if (!isMovementKind(kind)) {
    co_return PosError(PosFailure(QStringLiteral("movement_kind_invalid")));
  }
  if (amount < 1) {
    co_return PosError(PosFailure(QStringLiteral("amount_invalid")));
  }
  QCoro::Task<PosResult<PosSession>> loading = session();
  const PosResult<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return session.error();
  }
  const PosSession& who = session.value();
  // Checked apart from the policy rules below, so an approval does not lift it.
  if (kind == QLatin1String("owner_draw") && !who.isOwner()) {
    co_return PosError(PosFailure(QStringLiteral("owner_only")));
  }
  const DbResult<std::optional<Json>> shift = store_.openShift(who.userId, who.terminalId);
  if (!shift) {
    co_return PosError(shift.error());
  }
  if (!shift.value()) {
    co_return PosError(PosFailure(QStringLiteral("no_open_shift")));
  }
  const bool cashIn = kind == QLatin1String("pay_in");
  // Policy binds only cash going out, by someone other than the owner, without an approval.
  // Pay-ins skip both checks.
  if (!cashIn && !approval && !who.isOwner()) {
    if (!who.canCashOut()) {
      co_return PosError(PosFailure(QStringLiteral("cash_out_not_permitted")));
    }
    // Compared in minor units, and the limit itself is allowed: if it converts to 50000, an amount
    // of 50000 passes and 50001 is refused. The failure carries the limit in currency units.
    if (const std::optional<double> limit = who.maxCashOut(); limit && amount > ShiftMath::toPaisa(*limit)) {
      co_return PosError(PosFailure(QStringLiteral("cash_out_above_limit"), *limit));
    }
  }
  const QString movementUuid = newUuid();
  const QString key = QStringLiteral("cash-") + movementUuid;
  const QString shiftUuid = uuidOf(*shift.value());
  Json body{{"user_id", text(who.userId)}, {"id", text(movementUuid)}, {"shift_uuid", text(shiftUuid)}};
  append(body, who.attribution());
  append(body, Json{{"kind", text(kind)}, {"amount", ShiftMath::toUnits(amount)}, {"category", text(category)}});
  // The request gets the trimmed note, or no field when it is blank; the ledger entry below keeps
  // the note as given.
  if (const QString trimmed = note.trimmed(); !trimmed.isEmpty()) {
    body["note"] = text(trimmed);
  }
  if (approval) {
    if (approval->approvedBy) {
      body["approved_by"] = text(*approval->approvedBy);
    }
    body["approval_id"] = text(approval->approvalId);
  }
  // The business date is the shift's, not today's: a movement made after midnight still belongs to
  // the day the shift was opened for.
  append(body, Json{{"client_created_at", text(PosWriteInterceptor::localIsoWithOffset())},
                    {"business_date", member(*shift.value(), "business_date")}});
  // Only the ledger renames this kind; the request keeps "petty_expense".
  const QString ledgerKind = kind == QLatin1String("petty_expense") ? QStringLiteral("expense") : kind;
  LedgerDraft draft = draftFor(who, movementUuid, ledgerKind, kMovementPath, body, key, shiftUuid);
  // The ledger amount is signed, so the drawer can be summed: a pay-out of 1500 is stored as
  // -1500, while the body carries a positive amount beside its kind.
  draft.cash = cashIn ? amount : -amount;
  draft.reasonCode = category;
  draft.note = note;
  if (const DbResult<qint64> inserted = store_.insertLedger(draft); !inserted) {
    co_return PosError(inserted.error());
  }
  QCoro::Task<SyncResult> sending = SyncService::sendInTurn(draft.payload, urlOf(kMovementPath), key, kPost, api_);
  const SyncResult result = co_await std::move(sending);
  if (result.rejected) {
    // Its rows are dead: the drawer's figures leave it out, so whoever holds its cash must know.
    co_return PosError(PosFailure(cashIn ? QStringLiteral("movement_rejected") : QStringLiteral("cash_out_refused"),
                                  answerText(result.data)));
  }
  co_return stateOf(who);
}

// Fails only before or during the local close. Once the store has closed the shift, the result is
// an outcome, whatever the backend answers.
QCoro::Task<PosResult<CloseOutcome>> PosShiftRepository::closeShift(
    std::optional<qint64> cardBatchTotal, Json countBreakdown, qint64 countedCash,
    std::optional<qint64> serverExpectedCash, SnapshotBuilder snapshotBuilder, std::optional<QString> varianceNote,
    std::optional<QString> varianceReason) {
  if (countedCash < 0) {
    co_return PosError(PosFailure(QStringLiteral("counted_invalid")));
  }
  QCoro::Task<PosResult<PosSession>> loading = session();
  const PosResult<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return session.error();
  }
  const PosSession& who = session.value();
  const DbResult<std::optional<Json>> open = store_.openShift(who.userId, who.terminalId);
  if (!open) {
    co_return PosError(open.error());
  }
  if (!open.value()) {
    co_return PosError(PosFailure(QStringLiteral("no_open_shift")));
  }
  const Json shift = *open.value();
  // Taken before the close and reused for the expected cash and the Z snapshot, so both rest on
  // the same ledger rows.
  const PosResult<ShiftSummary> summary = summaryOf(shift);
  if (!summary) {
    co_return summary.error();
  }
  // The backend's figure wins when the caller has one; otherwise the till's own sum decides.
  const qint64 expected = serverExpectedCash.value_or(summary->expectedCash());
  // Negative means cash is missing: 9800 counted against 10000 expected gives -200.
  const qint64 variance = countedCash - expected;
  const int minimumLength = who.varianceNoteMinLength();
  const NoteCheck check = ShiftMath::noteCheck(minimumLength, varianceNote, varianceReason,
                                               ShiftMath::toPaisa(who.varianceNoteThreshold()), variance);
  // When an explanation is required, reason and note must both pass. The minimum length travels
  // with the failure.
  if (check.required && (!check.reasonOk || !check.noteOk)) {
    co_return PosError(PosFailure(QStringLiteral("variance_note_required"), minimumLength));
  }
  const QDateTime now = QDateTime::currentDateTime();
  const QString shiftUuid = uuidOf(shift);
  // Built from the shift's uuid, not from a new one, so another close request for the same shift
  // would carry the same key.
  const QString key = QStringLiteral("shift-close-") + shiftUuid;
  // A reason or note given where none is required is dropped: the row stores null and the request
  // omits both fields.
  const Json reason = check.required ? Json(text(varianceReason.value_or(QString()))) : Json();
  const Json note = check.required ? Json(text(varianceNote.value_or(QString()).trimmed())) : Json();
  const Json fields{{"closed_by_id", text(who.actorId)},
                    {"closed_by_name", text(who.actorName)},
                    {"closed_at", localIso(now)},
                    {"expected_cash", expected},
                    {"counted_cash", countedCash},
                    {"variance", variance},
                    {"variance_reason", reason},
                    {"variance_note", note},
                    {"count_breakdown", countBreakdown.dump()},
                    {"sync_state", "queued"}};
  // The request needs the Z number, which the store hands out during the close, so the body is
  // built in this callback. It captures locals by reference, which holds because closeShiftLocally
  // is called without suspending, while they are all alive.
  const PosLocalStore::CloseDraftFor closing = [&](qint64 zSeq) {
    Json body{{"user_id", text(who.userId)}, {"shift_uuid", text(shiftUuid)}};
    append(body, who.attribution());
    append(body, Json{{"closed_by_id", text(who.actorId)},
                      {"closed_by_name", text(who.actorName)},
                      {"client_closed_at", text(PosWriteInterceptor::localIsoWithOffset(now))},
                      {"business_date", member(shift, "business_date")},
                      {"z_seq", zSeq},
                      {"blind", who.blindClose()},
                      {"counted_cash", ShiftMath::toUnits(countedCash)},
                      {"count_breakdown", countBreakdown}});
    if (cardBatchTotal) {
      body["card_batch_total"] = ShiftMath::toUnits(*cardBatchTotal);
    }
    body["client_expected_cash"] = ShiftMath::toUnits(expected);
    if (check.required) {
      body["variance_reason"] = reason;
      body["variance_note"] = note;
    }
    // Repeats the opening from the stored row, so the close request also says who opened the
    // shift, when and with what float.
    body["opening"] = {{"opened_by_id", member(shift, "opened_by_id")},
                       {"opened_by_name", member(shift, "opened_by_name")},
                       {"opening_float", ShiftMath::toUnits(json_values::wholeNumber(member(shift, "opening_float")))},
                       {"client_opened_at", member(shift, "opened_at")},
                       {"business_date", member(shift, "business_date")}};
    // The variance is passed separately because it may rest on the backend's expected cash, which
    // can differ from the summary's own.
    body["z_snapshot"] = snapshotBuilder(summary.value(), zSeq, variance);
    // The prefix keeps this entry's id apart from that of the shift's opening, which is the bare
    // uuid.
    return draftFor(who, QStringLiteral("close-") + shiftUuid, QStringLiteral("shift_close"), kClosePath, body, key,
                    shiftUuid);
  };
  LedgerDraft written;
  // Closes the shift and fills `written` with the draft to send. On failure nothing is sent.
  const DbResult<qint64> zSeq = store_.closeShiftLocally(closing, shiftUuid, who.userId, fields, &written);
  if (!zSeq) {
    co_return PosError(zSeq.error());
  }
  QCoro::Task<SyncResult> sending = SyncService::sendInTurn(written.payload, urlOf(kClosePath), key, kPost, api_);
  const SyncResult result = co_await std::move(sending);
  // Read again because the answer may have changed the row. If the read fails, the row from before
  // the close stands in, so that a close already written is not reported as failed.
  const DbResult<std::optional<Json>> reread = store_.shiftByUuid(shiftUuid);
  const Json row = reread && reread.value() ? *reread.value() : shift;
  co_return CloseOutcome{zSeq.value(), row, result.ok};
}

// Each doubt gives none instead of an error, and closeShift then falls back on the till's own sum.
// `state` is a reference read again after the wait, so the caller must keep it alive until the
// task ends.
QCoro::Task<std::optional<qint64>> PosShiftRepository::serverExpectedCash(const ShiftState& state) {
  // While rows wait, the backend's sum may lack them and would show a false variance.
  if (!state.shift || state.pending > 0) {
    co_return std::nullopt;
  }
  QCoro::Task<ApiResult> asking = api_.get(
      kCurrentPath, Json{{"user_id", text(state.session.userId)}, {"terminal_id", text(state.session.terminalId)}});
  const ApiResult answer = co_await std::move(asking);
  // A cached answer may hold the expected cash of an earlier moment, or shift.
  if (!answer || answer->fromCache || ApiService::isOfflineAck(answer.value())) {
    co_return std::nullopt;
  }
  const Json& body = answer->body;
  // Both sides must mean the same shift; otherwise the figure belongs to another drawer count.
  if (!body.is_object() || member(body, "active") != true ||
      uuidOf(member(body, "shift")) != uuidOf(*state.shift)) {
    co_return std::nullopt;
  }
  const Json& expected = member(member(body, "summary"), "expected_cash");
  // A missing figure is not taken as 0, which would turn the whole count into a surplus.
  if (!expected.is_number()) {
    co_return std::nullopt;
  }
  // Converted to minor units, the form in which closeShift takes it.
  co_return ShiftMath::toPaisa(expected.get<double>());
}

// The name takes effect on this till as soon as it is stored. The backend's part follows for
// managers only and does not undo the local name if it fails.
QCoro::Task<PosStatus> PosShiftRepository::saveCounterName(QString name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) {
    co_return PosError(PosFailure(QStringLiteral("counter_name_required")));
  }
  QCoro::Task<PosResult<PosSession>> loading = session();
  const PosResult<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return session.error();
  }
  // Written after the session check, so a till without a session keeps its old name.
  SettingsStore::instance().set(PosSession::counterNameKey(), trimmed);
  if (!session->isManager()) {
    co_return PosStatus();
  }
  const Json body{{"user_id", text(session->userId)}, {"label", text(trimmed)}};
  // Sent with plain send, not in turn behind the shift writes. Each save gets a key of its own, so
  // going back to an earlier name counts as a new request and not as a repeat.
  QCoro::Task<SyncResult> sending =
      SyncService::send(body, urlOf(ApiUrl::item(kTerminalsPath, session->terminalId)),
                        QStringLiteral("counter-name-") + newUuid(), QStringLiteral("PUT"), api_);
  co_await std::move(sending);  // a refusal is not reported; a kept request is replayed
  co_return PosStatus();
}

PosStatus PosShiftRepository::keepLockedCount(const QString& shiftUuid, const Json& countBreakdown) {
  const DbStatus kept = store_.keepLockedCount(shiftUuid, countBreakdown);
  return kept ? PosStatus() : PosStatus(PosError(kept.error()));
}

// Fills what the three kinds of write share. The cash amount, reason code and note are left at
// their defaults; recordCashMovement sets them afterwards, before the insert.
LedgerDraft PosShiftRepository::draftFor(const PosSession& session, const QString& id, const QString& kind,
                                         const QString& path, const Json& body, const QString& idempotencyKey,
                                         const QString& shiftUuid) const {
  LedgerDraft draft;
  draft.id = id;
  draft.tenantId = session.userId;
  draft.kind = kind;
  draft.actorId = session.actorId;
  draft.actorName = session.actorName;
  draft.endpoint = urlOf(path);
  draft.method = kPost;
  draft.payload = body;
  draft.idempotencyKey = idempotencyKey;
  draft.shiftUuid = shiftUuid;
  return draft;
}

// Gives the full encoded address, used both for the stored draft and for the direct send, so the
// two name the same endpoint.
QString PosShiftRepository::urlOf(const QString& path) const {
  return api_.resolve(path).toString(QUrl::FullyEncoded);
}
