/*
 * Turns each till save into a coroutine that builds a shift repository, awaits it and folds the
 * result into a `TillSaveOutcome`. The lambdas handed to the dialogs are not coroutines
 * themselves: they pass their arguments by value into free functions, whose frames own them, so a
 * lambda may be destroyed while its save runs. `api` is held by reference and has to outlive the
 * saves.
 */
#include "screens/sales/till/till_save_actions.h"

#include <variant>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "services/pos/pos_shift_repository.h"

namespace {

PosShiftRepository repositoryOf(ApiService& api) { return {api, PosLocalStore(DatabaseHelper::instance())}; }

// A failure of the local database has no text of its own: it shows the generic message.
PosFailure failureOf(const PosError& error) {
  // An error that is not a `PosFailure` is read as a `DbError`; `std::get` would throw on a third
  // kind.
  if (const auto* failure = std::get_if<PosFailure>(&error)) {
    return *failure;
  }
  return PosFailure(QStringLiteral("local_database"), std::get<DbError>(error).message);
}

TillSaveOutcome outcomeOf(const PosResult<ShiftState>& result) {
  if (!result) {
    return {.failure = failureOf(result.error())};
  }
  // With 2 rows pending the outcome is saved and waiting; with 0 it is saved and nothing waits.
  return {.waitingToSend = result->pending > 0};
}

QCoro::Task<TillSaveOutcome> openShift(ApiService& api, ShiftOpening opening) {
  PosShiftRepository repository = repositoryOf(api);
  const PosResult<ShiftState> opened = co_await repository.openShift(opening.breakdown, opening.openingFloat);
  co_return outcomeOf(opened);
}

QCoro::Task<TillSaveOutcome> recordMovement(ApiService& api, CashMovement movement) {
  PosShiftRepository repository = repositoryOf(api);
  // The backend spends the approval it granted on this movement; without its id the
  // cash-out is refused there whatever the till allowed.
  std::optional<CashOutApproval> approval;
  // An approval without an id is dropped here, and the movement goes out as if none was given.
  if (movement.approval && movement.approval->approvalId) {
    approval = CashOutApproval{*movement.approval->approvalId, movement.approval->approvedBy};
  }
  const PosResult<ShiftState> recorded =
      co_await repository.recordCashMovement(movement.amount, approval, movement.category, movement.kind, movement.note);
  co_return outcomeOf(recorded);
}

QCoro::Task<TillSaveOutcome> saveCounterName(ApiService& api, QString name) {
  PosShiftRepository repository = repositoryOf(api);
  const PosStatus saved = co_await repository.saveCounterName(std::move(name));
  if (!saved) {
    co_return TillSaveOutcome{.failure = failureOf(saved.error())};
  }
  // No pending count is read from this answer, so `waitingToSend` keeps its default, false.
  co_return TillSaveOutcome{};
}

}  // namespace

ShiftOpenDialog::Actions TillSaveActions::shiftOpen(ApiService& api) {
  return {.saveCounterName = counterName(api),
          .openShift = [&api](ShiftOpening opening) { return openShift(api, std::move(opening)); }};
}

CashMovementDialog::Actions TillSaveActions::cashMovement(ApiService& api, PosSession session) {
  return {.record = [&api](CashMovement movement) { return recordMovement(api, std::move(movement)); },
          .askApproval = [&api, session = std::move(session)](QWidget* parent, OverrideRequest request) {
            PosLocalStore store(DatabaseHelper::instance());
            // `session` belongs to the lambda and is passed on unmoved, so the override can be
            // opened more than once.
            return ManagerOverrideDialog::open(parent, api, store, session, std::move(request));
          }};
}

CounterNameDialog::SaveName TillSaveActions::counterName(ApiService& api) {
  return [&api](QString name) { return saveCounterName(api, std::move(name)); };
}
