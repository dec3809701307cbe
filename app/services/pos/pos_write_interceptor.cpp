/*
 * Stamps the till's sale, order and repair writes with the signed-in session and the open shift,
 * and mirrors the money-bearing ones as ledger rows. The REST client enters through the hook:
 * beforeWrite runs stamp, which chooses a stamping by method and URL, afterLive hears the live
 * answer and afterDelete a deletion. Live answers, refusals and the sync service's outcomes all
 * end in onSyncEvent, which finds the rows by idempotency key, so a write must be stamped and
 * reported under one key. Nothing is remembered between calls: what they share lies in the
 * database.
 */
#include "services/pos/pos_write_interceptor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <QUrl>

#include "core/json_values.h"
#include "core/new_uuid.h"
#include "db/database_helper.h"
#include "db/ledger_draft.h"
#include "db/pos_local_store.h"
#include "services/http/api_service.h"
#include "services/pos/pos_session.h"
#include "services/pos/shift_answers.h"
#include "services/pos/shift_math.h"
#include "services/sync/sync_service.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;
using json_values::textOrEmpty;

// The kinds a body may claim in its own "txn_kind". "void" is not among them, so a posted body
// that says so is classified by its other fields.
const std::array<QString, 5> kLedgerKinds{QStringLiteral("sale"), QStringLiteral("advance"), QStringLiteral("balance"),
                                         QStringLiteral("return"), QStringLiteral("expense")};

QDateTime nowUnlessGiven(const std::optional<QDateTime>& moment) {
  return moment.value_or(QDateTime::currentDateTime());
}

// The record the backend made: a sale or movement's id, or a shift's uuid.
std::optional<QString> serverIdOf(const Json& data) {
  // The order decides when an answer holds several ids: one with both a top-level "id" and a
  // "shift" yields the "id".
  if (std::optional<QString> id = scalarText(member(data, "id"))) {
    return id;
  }
  if (std::optional<QString> shift = scalarText(member(member(data, "shift"), "shift_uuid"))) {
    return shift;
  }
  return scalarText(member(member(data, "movement"), "id"));
}

// The line goes in as an argument and not as the format, since a "%" within an error message would
// otherwise be read as a placeholder.
void warnLine(const QString& line) { qWarning("%s", qUtf8Printable(line)); }

// A local read or write that failed ends the stamping; the caller logs it and sends
// the body as it came.
template <class T>
T valueOf(DbResult<T> result) {
  // The exception passes through each awaiting coroutine, as co_await rethrows it, until
  // beforeWrite or afterDelete catches it.
  if (!result) {
    throw std::runtime_error(result.error().message.toStdString());
  }
  return std::move(result.value());
}

// The stamps are who and where of a session loaded afresh for each write, over the one
// database.
QCoro::Task<std::optional<PosSession>> loadSession(PosLocalStore store) {
  // The store is a by-value parameter, so it lives in this coroutine's frame for as long as the
  // load is suspended.
  QCoro::Task<std::optional<PosSession>> loading = PosSession::load(ApiService::shared(), store);
  co_return co_await std::move(loading);
}

// No open shift gives no uuid. The write is still stamped and mirrored then, only without a shift.
std::optional<QString> shiftUuidOf(const std::optional<PosLocalStore::Row>& shift) {
  return shift ? scalarText(member(*shift, "shift_uuid")) : std::nullopt;
}

// The part every mirrored write of a session has in common: who, where, which request
// and which shift. Amounts and kind are the caller's.
LedgerDraft mirrorOf(const PosSession& session, const std::optional<PosLocalStore::Row>& shift, const QString& url,
                     const QString& method, Json stamped, const QString& idempotencyKey) {
  LedgerDraft draft;
  draft.tenantId = session.userId;
  draft.actorId = session.actorId;
  draft.actorName = session.actorName;
  draft.endpoint = url;
  draft.method = method;
  // The serial has to be read before the next line moves `stamped` into the payload.
  draft.serial = scalarText(member(stamped, "serial"));
  draft.payload = std::move(stamped);
  draft.idempotencyKey = idempotencyKey;
  draft.shiftUuid = shiftUuidOf(shift);
  return draft;
}

void setTenders(LedgerDraft& draft, const Tenders& tenders) {
  draft.cash = tenders.cash;
  draft.card = tenders.card;
  draft.bank = tenders.bank;
  draft.wallet = tenders.wallet;
  draft.other = tenders.other;
}

qint64 columnOf(const PosLocalStore::Row& row, const char* column) { return json_values::wholeNumber(member(row, column)); }

// The deleted sale's money taken back out of its shift, in the name of whoever deletes
// it (the sale's own actor when nobody is signed in). Never sent: the deletion itself
// went to the backend.
LedgerDraft voidOf(const PosLocalStore::Row& sale, const std::optional<PosSession>& session, const QString& url,
                   const QString& saleId) {
  LedgerDraft draft;
  draft.id = newUuid();
  // Tenant and shift come from the sale's row and not from the session, so the money leaves the
  // shift it was counted in, whoever deletes the sale.
  draft.tenantId = textOrEmpty(member(sale, "tenant_id"));
  draft.kind = QStringLiteral("void");
  draft.actorId = session ? session->actorId : textOrEmpty(member(sale, "actor_id"));
  draft.actorName = session ? session->actorName : textOrEmpty(member(sale, "actor_name"));
  draft.endpoint = url;
  draft.method = QStringLiteral("DELETE");
  // Outcomes are matched to rows by key. A fresh one of its own keeps this row apart from the rows
  // of any request.
  draft.idempotencyKey = QStringLiteral("void-") + newUuid();
  draft.shiftUuid = scalarText(member(sale, "shift_uuid"));
  draft.refSaleId = saleId;
  draft.serial = scalarText(member(sale, "serial"));
  // Each amount is the sale's with its sign turned: net 50000 paid as cash 30000 and card 20000
  // gives -50000, -30000 and -20000, which brings the shift's tender sums back to where they were.
  // Gross and discount are not set, and ShiftMath does not read them for a void.
  draft.net = -columnOf(sale, "net");
  setTenders(draft, Tenders{.cash = -columnOf(sale, "cash"),
                            .card = -columnOf(sale, "card"),
                            .bank = -columnOf(sale, "bank"),
                            .wallet = -columnOf(sale, "wallet"),
                            .other = -columnOf(sale, "other")});
  draft.syncState = QStringLiteral("synced");
  return draft;
}

// The void row for the deletion of the sale the backend knows as `saleId`; none when the
// till never mirrored that sale or its shift is over (a closed shift's sums are final).
QCoro::Task<> recordVoid(QString url, QString saleId) {
  PosLocalStore store(DatabaseHelper::instance());
  const std::optional<PosLocalStore::Row> sale = valueOf(store.ledgerByServerId(saleId));
  // A missing sale row and a sale rung outside any shift both end here as no uuid: there are no
  // shift sums to correct.
  const std::optional<QString> shiftUuid = sale ? scalarText(member(*sale, "shift_uuid")) : std::nullopt;
  if (!shiftUuid) {
    co_return;
  }
  const std::optional<PosLocalStore::Row> shift = valueOf(store.shiftByUuid(*shiftUuid));
  if (!shift || textOrEmpty(member(*shift, "status")) == QLatin1String("closed")) {
    co_return;
  }
  QCoro::Task<std::optional<PosSession>> loading = loadSession(store);
  const std::optional<PosSession> session = co_await std::move(loading);
  LedgerDraft draft = voidOf(*sale, session, url, saleId);
  valueOf(store.insertLedger(draft));
}

}  // namespace

QCoro::Task<Json> PosWriteInterceptor::beforeWrite(QString method, QString url, Json body, QString idempotencyKey) {
  try {
    // The task is given copies, so `body` is still as the caller sent it when an exception leads
    // to the return at the end.
    QCoro::Task<Json> stamping = stamp(method, url, body, idempotencyKey);
    co_return co_await std::move(stamping);
  } catch (const std::exception& error) {
    warnLine(QStringLiteral("[POS] attribution skipped: ") + QString::fromUtf8(error.what()));
  }
  co_return body;
}

QCoro::Task<Json> PosWriteInterceptor::stamp(QString method, QString url, Json body, QString idempotencyKey) {
  if (method == QLatin1String("POST") && salesCollection().match(url).hasMatch()) {
    QCoro::Task<Json> stamping = stampSale(std::move(body), url, idempotencyKey);
    co_return co_await std::move(stamping);
  }
  // With nobody signed in this case falls through. A sale's URL matches none of the order
  // patterns, so the body then leaves unchanged.
  if (method == QLatin1String("PUT") && saleItem().match(url).hasMatch()) {
    QCoro::Task<std::optional<PosSession>> loading = loadSession(PosLocalStore(DatabaseHelper::instance()));
    if (const std::optional<PosSession> session = co_await std::move(loading)) {
      // Attribution replaces fields of the same name in the body. A body that is neither an object
      // nor null makes update() throw, which beforeWrite catches. No ledger row is written for an
      // update.
      body.update(session->attribution());
      co_return body;
    }
  }
  if (isOrderWrite(method, url)) {
    QCoro::Task<Json> stamping = stampOrder(std::move(body), url, method, idempotencyKey);
    co_return co_await std::move(stamping);
  }
  co_return body;
}

QCoro::Task<Json> PosWriteInterceptor::stampSale(Json body, QString url, QString idempotencyKey) {
  PosLocalStore store(DatabaseHelper::instance());
  QCoro::Task<std::optional<PosSession>> loading = loadSession(store);
  const std::optional<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return body;
  }
  // The shift is looked up by account and terminal, not by actor, so a colleague who signs in at
  // the same till sells into the same open shift.
  const std::optional<PosLocalStore::Row> shift = valueOf(store.openShift(session->userId, session->terminalId));
  // Classified from the body as it came, before the stamps write a "txn_kind" of their own.
  const QString kind = classify(body);
  Json stamped = body;
  stamped.update(session->attribution());
  const Json& ownTxnId = member(body, "client_txn_id");
  // An id the caller chose is kept. It becomes the ledger row's id below, so the row and the
  // request carry the same one.
  stamped["client_txn_id"] = ownTxnId.is_null() ? Json(newUuid().toStdString()) : ownTxnId;
  stamped["txn_kind"] = kind.toStdString();
  stamped["client_created_at"] = localIsoWithOffset().toStdString();
  // The shift's date wins over the calendar: in a shift dated 2024-01-15, a sale rung at 00:30 on
  // the 16th still belongs to the 15th.
  stamped["business_date"] = shift ? member(*shift, "business_date") : Json(localDate().toStdString());
  stamped["tz_offset_min"] = utcOffsetMinutes();
  // Without an open shift the field is left alone, so a "shift_uuid" already in the body stays.
  if (const std::optional<QString> shiftUuid = shiftUuidOf(shift)) {
    stamped["shift_uuid"] = shiftUuid->toStdString();
  }

  // Amounts are read from `body`, and `gross` refers into it. That is why `stamped`, a separate
  // copy, is the one given away to mirrorOf while `body` stays whole until the end.
  const bool isSale = kind == QLatin1String("sale");
  const qint64 amount = paisa(member(body, "amount"));
  const Json& gross = member(body, "gross_amount");
  LedgerDraft draft = mirrorOf(*session, shift, url, QStringLiteral("POST"), std::move(stamped), idempotencyKey);
  draft.id = textOrEmpty(member(draft.payload, "client_txn_id"));
  draft.kind = kind;
  // With no "gross_amount" the subtotal stands in: subtotal 1200, discount 200 and amount 1000
  // give gross 120000, discount 20000 and net 100000. The other kinds keep both at 0, so that an
  // advance or a balance adds nothing to the sales figures.
  draft.gross = isSale ? paisa(gross.is_null() ? member(body, "subtotal") : gross) : 0;
  draft.discount = isSale ? paisa(member(body, "discount")) : 0;
  // An expense is no income, so its net is 0. ShiftMath takes its figure from the cash column
  // instead.
  draft.net = kind == QLatin1String("expense") ? 0 : amount;
  setTenders(draft, tendersOf(body, kind));
  // The row is written before the body is handed back. If the insert fails, the exception makes
  // beforeWrite send the plain body, so no stamped sale leaves without its row.
  valueOf(store.insertLedger(draft));
  co_return std::move(draft.payload);
}

QCoro::Task<Json> PosWriteInterceptor::stampOrder(Json body, QString url, QString method, QString idempotencyKey) {
  PosLocalStore store(DatabaseHelper::instance());
  QCoro::Task<std::optional<PosSession>> loading = loadSession(store);
  const std::optional<PosSession> session = co_await std::move(loading);
  if (!session) {
    co_return body;
  }
  const std::optional<PosLocalStore::Row> shift = valueOf(store.openShift(session->userId, session->terminalId));
  Json stamped = body;
  stamped.update(session->attribution());
  if (const std::optional<QString> shiftUuid = shiftUuidOf(shift)) {
    stamped["shift_uuid"] = shiftUuid->toStdString();
  }
  const qint64 advance = paisa(member(body, "advance_amount"));
  // Only a new repair job with a positive advance is mirrored. Updates and prescription orders are
  // stamped and sent on without a row, so editing a job does not count its advance again.
  if (method != QLatin1String("POST") || !repairing().match(url).hasMatch() || advance <= 0) {
    co_return stamped;
  }
  // The advance a repair job is taken with is money in the drawer now.
  LedgerDraft draft = mirrorOf(*session, shift, url, method, std::move(stamped), idempotencyKey);
  // Built from the key and not from a new uuid, so stamping again under the same key names the
  // same row.
  draft.id = QStringLiteral("repair-adv-") + idempotencyKey;
  draft.kind = QStringLiteral("advance");
  draft.net = advance;
  // The whole advance goes to one tender: an "advance_amount" of 500 paid by "Bank Transfer"
  // becomes 50000 under bank.
  Tenders tenders;
  tenders.add(tenderOf(member(body, "payment_method")), advance);
  setTenders(draft, tenders);
  valueOf(store.insertLedger(draft));
  co_return std::move(draft.payload);
}

bool PosWriteInterceptor::isOrderWrite(const QString& method, const QString& url) {
  const bool post = method == QLatin1String("POST");
  const bool put = method == QLatin1String("PUT");
  // One pattern covers both the prescription collection and a single order, so either method is
  // taken for both. Repairs have two patterns, and each goes with its own method.
  return (prescriptions().match(url).hasMatch() && (post || put)) || (repairing().match(url).hasMatch() && post) ||
         (repairItem().match(url).hasMatch() && put);
}

void PosWriteInterceptor::afterLive(const QString& idempotencyKey, const ApiResponse& answer) {
  // Other statuses change nothing here. A refusal comes in through the hook's fourth entry, set up
  // in writeHook.
  if (answer.status >= 200 && answer.status <= 299) {
    onSyncEvent(idempotencyKey, answer.body, true);
  }
}

QCoro::Task<> PosWriteInterceptor::afterDelete(QString url, ApiResponse answer) {
  // Matched on the path as sent, so that an id holding an encoded "/" stays one segment.
  const QRegularExpressionMatch sale = saleItem().match(QUrl(url).path(QUrl::FullyEncoded));
  // An answer that isOfflineAck recognises writes no void row, even with a 2xx status.
  if (!sale.hasMatch() || answer.status < 200 || answer.status > 299 || ApiService::isOfflineAck(answer)) {
    co_return;
  }
  // Decoded only after the match: "a%2Fb" is captured as one segment and then looked up as "a/b".
  const QString saleId = QUrl::fromPercentEncoding(sale.captured(1).toUtf8());
  try {
    QCoro::Task<> recording = recordVoid(url, saleId);
    co_await std::move(recording);
  } catch (const std::exception& error) {
    warnLine(QStringLiteral("[POS] void ledger skipped: ") + QString::fromUtf8(error.what()));
  }
}

void PosWriteInterceptor::onSyncEvent(const QString& idempotencyKey, const Json& data, bool synced) {
  PosLocalStore store(DatabaseHelper::instance());
  // The backend's id is sought only in the answer to an accepted write.
  const DbStatus marked =
      synced ? store.markSynced(idempotencyKey, serverIdOf(data))
             : store.markDead(idempotencyKey);
  // Ledger rows come before the shift. When they cannot be marked, the shift's answer is not taken
  // either.
  if (!marked) {
    warnLine(QStringLiteral("[POS] ledger sync mark skipped: ") + marked.error().message);
    return;
  }
  // A refusal heard without the backend's answer may yet be kept for a replay (a 401).
  if (!synced && data.is_null()) {
    return;
  }
  // Outcomes of all writes are passed on, as take() itself ignores keys that are not a shift's
  // open or close.
  if (const DbStatus taken = ShiftAnswers::take(store, idempotencyKey, data, synced); !taken) {
    warnLine(QStringLiteral("[POS] shift answer not taken: ") + taken.error().message);
  }
}

PosWriteInterceptor::Json PosWriteInterceptor::beforeReplay(const QString&, Json body) {
  // Suppose shift A was opened offline and gave way to the backend's shift B. Sales still queued
  // with A's uuid are then sent with B's, while a body without a shift passes as it is.
  const std::optional<QString> shiftUuid = scalarText(member(body, "shift_uuid"));
  if (!shiftUuid) {
    return body;
  }
  PosLocalStore store(DatabaseHelper::instance());
  const DbResult<std::optional<QString>> inPlace = store.shiftInPlaceOf(*shiftUuid);
  // A failed lookup does not hold the replay back: the body goes out with the shift it already
  // names.
  if (!inPlace) {
    warnLine(QStringLiteral("[POS] replayed shift not looked up: ") + inPlace.error().message);
  } else if (inPlace.value()) {
    body["shift_uuid"] = inPlace.value()->toStdString();
  }
  return body;
}

WriteHook PosWriteInterceptor::writeHook() {
  // The refusal entry has no answer to give, so it passes null. onSyncEvent then marks the rows
  // dead and stops before the shift is touched.
  return WriteHook{&PosWriteInterceptor::beforeWrite, &PosWriteInterceptor::afterLive,
                   &PosWriteInterceptor::afterDelete,
                   [](const QString& idempotencyKey) { onSyncEvent(idempotencyKey, nullptr, false); },
                   &PosWriteInterceptor::beforeReplay};
}

void PosWriteInterceptor::install() {
  const QString till = QStringLiteral("pos_write_interceptor");
  ApiService::addWriteHook(till, writeHook());
  // Replayed writes report to the same function as live ones, so both settle their rows in the
  // same way.
  SyncService::addListener(till, &PosWriteInterceptor::onSyncEvent);
}

QString PosWriteInterceptor::classify(const Json& body) {
  const QString own = textOrEmpty(member(body, "txn_kind"));
  // An unlisted "txn_kind" is not an error. The body is judged by type and remarks instead.
  if (std::find(kLedgerKinds.begin(), kLedgerKinds.end(), own) != kLedgerKinds.end()) {
    return own;
  }
  const QString type = textOrEmpty(member(body, "type")).toLower();
  const QString remarks = textOrEmpty(member(body, "remarks"));
  if (type == QLatin1String("expense")) {
    return QStringLiteral("expense");
  }
  // The markers are segments after the " | " that joins them: a bare "ADV_PAID:" at the
  // start is no marker.
  if (remarks.contains(QLatin1String("| ADV_PAID:"))) {
    // Tested before the balance marker, so remarks that hold both count as an advance.
    return QStringLiteral("advance");
  }
  if (remarks.contains(QLatin1String("| ADV_AMT:"))) {
    return QStringLiteral("balance");
  }
  // Only the repairing type is judged by the loose word "advance", in any case. In other bodies
  // that word in the remarks means nothing.
  if (type == QLatin1String("repairing") && remarks.contains(QLatin1String("advance"), Qt::CaseInsensitive)) {
    return QStringLiteral("advance");
  }
  // Whatever matched no rule is a sale. A return is never inferred: it has to be named in
  // "txn_kind".
  return QStringLiteral("sale");
}

QString PosWriteInterceptor::tenderOf(const Json& paymentMethod) {
  // Trimmed and lowercased first, so " Bank Transfer " is recognised as bank.
  const QString method = textOrEmpty(paymentMethod).trimmed().toLower();
  if (method.isEmpty() || method == QLatin1String("cash")) {
    return QStringLiteral("cash");
  }
  if (method == QLatin1String("bank") || method == QLatin1String("bank transfer") ||
      method == QLatin1String("transfer")) {
    return QStringLiteral("bank");
  }
  if (method == QLatin1String("card") || method == QLatin1String("wallet")) {
    return method;
  }
  // An unknown method still gets a tender, so its amount is not lost from the sums.
  return QStringLiteral("other");
}

Tenders PosWriteInterceptor::tendersOf(const Json& body, const QString& kind) {
  Tenders tenders;
  const Json& payments = member(body, "payments");
  // An empty list counts as no list, and the payment method decides. Otherwise the body's "amount"
  // is not read at all: entries of 300 cash and 200 card give 30000 and 20000. Entries that are
  // not objects are skipped.
  if (payments.is_array() && !payments.empty()) {
    for (const Json& payment : payments) {
      if (payment.is_object()) {
        tenders.add(textOrEmpty(member(payment, "tender")), paisa(member(payment, "amount")));
      }
    }
  } else {
    tenders.add(tenderOf(member(body, "payment_method")), paisa(member(body, "amount")));
  }
  if (kind == QLatin1String("expense")) {
    return Tenders{.cash = -tenders.cash};
  }
  return tenders;
}

qint64 PosWriteInterceptor::paisa(const Json& value) {
  const std::optional<double> amount = json_values::number(value);
  return amount ? ShiftMath::toPaisa(*amount) : 0;
}

QString PosWriteInterceptor::localDate(std::optional<QDateTime> moment) {
  return nowUnlessGiven(moment).toString(QStringLiteral("yyyy-MM-dd"));
}

QString PosWriteInterceptor::localIsoWithOffset(std::optional<QDateTime> moment) {
  // The clock is read once, so that the time and its offset describe the same moment.
  const QDateTime at = nowUnlessGiven(moment);
  const int offset = utcOffsetMinutes(at);
  // The sign is written apart from the digits: -210 gives "-" with 3 and 30, so "-03:30". Dividing
  // the signed value would lose the sign of -30, whose hour part is 0.
  const int minutes = std::abs(offset);
  return at.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + QLatin1Char(offset < 0 ? '-' : '+') +
         QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int PosWriteInterceptor::utcOffsetMinutes(std::optional<QDateTime> moment) {
  // Integer division truncates toward zero, as an offset with stray seconds is written.
  return nowUnlessGiven(moment).offsetFromUtc() / 60;
}

const QRegularExpression& PosWriteInterceptor::salesCollection() {
  // There is no anchor at the start, so any host or prefix fits. The one at the end keeps out
  // "/api/sales/12" and a URL with a query.
  static const QRegularExpression pattern(QStringLiteral("/api/sales/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::saleItem() {
  // The id needs at least one character, so "/api/sales/" is the collection and never a sale.
  static const QRegularExpression pattern(QStringLiteral("/api/sales/([^/?#]+)/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::prescriptions() {
  static const QRegularExpression pattern(QStringLiteral("/api/prescriptions(/[^/?#]+)?/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::repairing() {
  static const QRegularExpression pattern(QStringLiteral("/api/repairing/?$"));
  return pattern;
}

const QRegularExpression& PosWriteInterceptor::repairItem() {
  static const QRegularExpression pattern(QStringLiteral("/api/repairing/([^/?#]+)/?$"));
  return pattern;
}
