#pragma once

#include <optional>

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_response.h"
#include "services/http/write_hook.h"
#include "services/pos/tenders.h"

// The till's hook into the REST client's writes: it stamps the till's money-bearing
// writes and keeps the local ledger in step with what reached the backend. None of its
// calls fails.
class PosWriteInterceptor {
 public:
  using Json = nlohmann::ordered_json;

  // The body to send in place of `body`. A sale posted to the sales collection is stamped
  // with who, where, when and in which shift, and mirrored as a ledger row before it
  // leaves; a sale update gets who alone; prescription orders and repair jobs get who
  // and the shift, and a repair job posted with an advance is mirrored as an advance.
  // Whatever goes wrong, the caller's body goes out unstamped.
  static QCoro::Task<Json> beforeWrite(QString method, QString url, Json body, QString idempotencyKey);
  // After a live write got an answer.
  static void afterLive(const QString& idempotencyKey, const ApiResponse& answer);
  // After a DELETE got an answer: a sale of a shift still open leaves the drawer's sums
  // through a void row that takes its money back out.
  static QCoro::Task<> afterDelete(QString url, ApiResponse answer);
  // A write reached the backend (`synced`) or never will: marks the ledger rows made
  // under its key synced, or dead while they are still queued. The backend's answer to a
  // shift's open or close, or its refusal, is taken into the shift (ShiftAnswers).
  static void onSyncEvent(const QString& idempotencyKey, const Json& data, bool synced);
  // A write about to be replayed from the outbox: one of a shift that gave way to the
  // backend's own goes to that shift.
  static Json beforeReplay(const QString& idempotencyKey, Json body);

  // The calls above as the REST client's write hook.
  static WriteHook writeHook();
  // Hooks the till into every REST client's writes and into the sync service's
  // outcomes; a second call changes nothing. The start-up calls it once.
  static void install();

  // The ledger kind of a body posted to the sales collection: "sale", "advance",
  // "balance", "return" or "expense". Its own "txn_kind" wins; else an expense by its
  // type, an advance or a balance by the remarks markers the order and repair desks write.
  static QString classify(const Json& body);
  // The tender a payment method names: "cash" (also for none), "card", "bank", "wallet"
  // or "other".
  static QString tenderOf(const Json& paymentMethod);
  // How the body's amount was paid, for a body of ledger kind `kind`: by its "payments"
  // list when that holds any, else all of it by its "payment_method". An expense is cash
  // leaving the drawer, whatever paid it.
  static Tenders tendersOf(const Json& body, const QString& kind);
  // An amount as the body carries it (a number or its text) in minor units; 0 for none
  // or for anything that is no number.
  static qint64 paisa(const Json& value);

  // The day, the time with its offset from UTC ("2024-01-15T10:30:00.000-03:30") and that
  // offset in whole minutes (east of UTC positive) of `moment`, in its own time zone;
  // now, in this machine's, when none is given.
  static QString localDate(std::optional<QDateTime> moment = std::nullopt);
  static QString localIsoWithOffset(std::optional<QDateTime> moment = std::nullopt);
  static int utcOffsetMinutes(std::optional<QDateTime> moment = std::nullopt);

  // The request URLs the till stamps, matched at the end of the URL: the sales collection,
  // one sale (its server id is group 1), the prescription collection or one order, the
  // repair collection and one repair job.
  static const QRegularExpression& salesCollection();
  static const QRegularExpression& saleItem();
  static const QRegularExpression& prescriptions();
  static const QRegularExpression& repairing();
  static const QRegularExpression& repairItem();

 private:
  static QCoro::Task<Json> stamp(QString method, QString url, Json body, QString idempotencyKey);
  static QCoro::Task<Json> stampSale(Json body, QString url, QString idempotencyKey);
  static QCoro::Task<Json> stampOrder(Json body, QString url, QString method, QString idempotencyKey);
  // Whether `method` to `url` is an order or repair write that carries who and the shift.
  static bool isOrderWrite(const QString& method, const QString& url);
};
