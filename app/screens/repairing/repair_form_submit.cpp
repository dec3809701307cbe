/*
 * Carries one save of the repair form from validation, through claiming a serial, to the queued
 * request, and reports how it ended. The model's submitting flag acts as the lock: it is set
 * before the first wait, and every later exit with the model still alive clears it. The form may
 * be destroyed during a wait, so the QPointer is tested again after each one.
 */
#include "screens/repairing/repair_form_submit.h"

#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/repairing/repairing_service.h"
#include "services/repairing/serial_repairing_service.h"
#include "services/sync/sync_service.h"

namespace {

using Outcome = RepairFormSubmit::Outcome;

const QString kNoSerial = QStringLiteral("N/A");

Outcome::Kind kindOf(const WriteOutcome& outcome) {
  switch (outcome.kind) {
    case WriteOutcome::Kind::Sent:
      return Outcome::Kind::Sent;
    case WriteOutcome::Kind::Kept:
      return Outcome::Kind::Kept;
    case WriteOutcome::Kind::Refused:
      break;
  }
  // A refusal leaves the switch to end here, as would a value outside the enum, so the typed
  // fields are kept in both cases.
  return Outcome::Kind::Refused;
}

}  // namespace

QCoro::Task<Outcome> RepairFormSubmit::submit(QPointer<RepairFormModel> model, ApiService& api) {
  if (!model || model->submitting()) {
    co_return Outcome{};
  }
  if (!model->validate().empty()) {
    co_return Outcome{Outcome::Kind::Invalid, {}, {}};
  }
  model->setSubmitting(true);

  QString serial = model->storedSerial().value_or(kNoSerial);
  if (!model->isEdit()) {
    QCoro::Task<std::optional<QString>> claiming = SerialRepairingService::getNextSerial(api);
    const std::optional<QString> claimed = co_await claiming;
    if (!model) {
      co_return Outcome{};
    }
    serial = claimed.value_or(kNoSerial);
  }
  const std::optional<nlohmann::ordered_json> body = model->body(serial, RepairingService::getUserId());
  // The fields may have changed while the serial was claimed, so the body can still fail here; the
  // flag must be cleared or the form would stay busy.
  if (!body) {
    model->setSubmitting(false);
    co_return Outcome{Outcome::Kind::Invalid, {}, {}};
  }

  const bool edit = model->isEdit();
  const QString endpoint =
      edit ? ApiUrl::item(QStringLiteral("/api/repairing"), model->id()) : QStringLiteral("/api/repairing");
  QCoro::Task<WriteOutcome> sending =
      SyncService::queueRequest(*body, endpoint, edit ? QStringLiteral("PUT") : QStringLiteral("POST"), api);
  const WriteOutcome written = co_await sending;
  if (!model) {
    co_return Outcome{};
  }
  const Outcome outcome{kindOf(written), *body, written.message};
  // The form is emptied before the flag clears, so the saved values are gone once another save is
  // possible. An edit keeps its values.
  if (outcome.kind != Outcome::Kind::Refused && !edit) {
    model->resetForNextJob();
  }
  model->setSubmitting(false);
  co_return outcome;
}
