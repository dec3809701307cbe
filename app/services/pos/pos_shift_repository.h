#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "db/pos_local_store.h"
#include "services/pos/cash_out_approval.h"
#include "services/pos/close_outcome.h"
#include "services/pos/pos_result.h"
#include "services/pos/pos_session.h"
#include "services/pos/shift_state.h"
#include "services/sync/sync_result.h"

class ApiService;
struct LedgerDraft;

// The till's shift life cycle: loads the till's state, brings the local tables in line
// with the backend's view of the terminal, opens a shift, records cash movements, closes
// a shift under a Z number and names the counter.
//
// Every write is local first: one transaction writes its rows, queued, and only then is
// the request sent under an idempotency key fixed at that moment ("shift-open-",
// "cash-" or "shift-close-" and the uuid), which a later replay sends unchanged. A write
// never overtakes the till's writes still on their way: it goes behind them (a close
// after its shift's sales and movements). The backend's answers are taken into the shift
// by the sync listener (ShiftAnswers), whichever way they come. The repository keeps no
// state between calls; each screen makes its own.
class PosShiftRepository {
 public:
  using Json = nlohmann::ordered_json;
  // The Z report snapshot of a closing shift: (summary, Z number, variance in minor units).
  using SnapshotBuilder = std::function<Json(const ShiftSummary& summary, qint64 zSeq, qint64 variance)>;

  PosShiftRepository(ApiService& api, PosLocalStore store);

  QCoro::Task<PosResult<ShiftState>> load();
  // Takes the backend's bootstrap for this terminal: cached settings and staff, the
  // manager and feature flags, the counter's name, the counters and the open shift.
  // Never fails; an answer from the response cache changes nothing.
  QCoro::Task<> refreshFromServer();
  // `floatBreakdown` maps a note's value (text) to a count.
  QCoro::Task<PosResult<ShiftState>> openShift(std::optional<Json> floatBreakdown, qint64 openingFloat);
  // `kind` is "pay_in", "pay_out", "petty_expense", "safe_drop" or "owner_draw"; a
  // manager's approval lifts the cash-out rules here, and the backend checks it. A
  // cash-out the backend refuses fails with "cash_out_refused": it is not in the drawer's
  // figures, though its cash may have left the drawer.
  QCoro::Task<PosResult<ShiftState>> recordCashMovement(qint64 amount, std::optional<CashOutApproval> approval,
                                                        QString category, QString kind, QString note);
  // `countBreakdown` maps a note's value to a count, and "coins" to an amount in currency
  // units. A refused close is no failure: the outcome says it did not sync.
  QCoro::Task<PosResult<CloseOutcome>> closeShift(std::optional<qint64> cardBatchTotal, Json countBreakdown,
                                                  qint64 countedCash, std::optional<qint64> serverExpectedCash,
                                                  SnapshotBuilder snapshotBuilder, std::optional<QString> varianceNote,
                                                  std::optional<QString> varianceReason);
  // The drawer cash the backend expects for the state's shift; none while ledger rows
  // wait, when it knows the terminal by another shift, or when it cannot say now.
  QCoro::Task<std::optional<qint64>> serverExpectedCash(const ShiftState& state);
  // Names this terminal's counter; a manager's name is also sent to the backend.
  QCoro::Task<PosStatus> saveCounterName(QString name);
  // A blind count once locked stays the running shift's count: a close modal opened
  // again comes back with it, locked.
  PosStatus keepLockedCount(const QString& shiftUuid, const Json& countBreakdown);

 private:
  QCoro::Task<PosResult<PosSession>> session();
  PosResult<ShiftState> stateOf(const PosSession& session);
  PosResult<ShiftSummary> summaryOf(const Json& shift);
  // The failure of an open the backend answered, once the answer is taken into the shift.
  PosStatus openOutcome(const QString& shiftUuid, const SyncResult& result);
  LedgerDraft draftFor(const PosSession& session, const QString& id, const QString& kind, const QString& path,
                       const Json& body, const QString& idempotencyKey, const QString& shiftUuid) const;
  QString urlOf(const QString& path) const;

  ApiService& api_;
  PosLocalStore store_;
};
