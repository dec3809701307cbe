/*
 * Shows a repair job as a receipt inside a shared frame. Both public constructors first build the
 * empty frame through the private one; then a given record goes straight to showRecord, while an
 * id is read from the backend and its answer checked in showAnswer. Both paths end in showRecord,
 * which shows either the receipt or a note and then emits loaded. What the frame needs to print,
 * save or send comes from preview, as data and callbacks.
 */
#include "screens/repairing/receipt/repairing_customer_receipt_screen.h"

#include <utility>

#include <QVBoxLayout>
#include <QtDebug>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "screens/receipts/receipt_frame.h"
#include "screens/repairing/receipt/repair_receipt_cards.h"
#include "services/http/api_service.h"
#include "services/repairing/repairing_service.h"

namespace {

using Json = nlohmann::ordered_json;

// Why a read gave no record, for the log.
QString missingReason(const ApiResult& answer) {
  // The failure must be ruled out first, since the checks below read the answer's value.
  if (!answer.ok()) {
    return answer.error().message;
  }
  if (ApiService::isOfflineAck(answer.value())) {
    return QStringLiteral("offline, and no copy of the job was kept");
  }
  return QStringLiteral("status %1 with a body that is no record").arg(answer.value().status);
}

}  // namespace

RepairingCustomerReceiptScreen::RepairingCustomerReceiptScreen(ApiService& api, ReceiptDevices devices,
                                                               QWidget* parent)
    : QWidget(parent), api_(api), frame_(new ReceiptFrame(l10n::text("repairing_customer_receipt"), devices, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(frame_);
}

RepairingCustomerReceiptScreen::RepairingCustomerReceiptScreen(ApiService& api, const Json& record,
                                                               ReceiptDevices devices, QWidget* parent)
    : RepairingCustomerReceiptScreen(api, devices, parent) {
  // This runs inside the constructor, so loaded is emitted before a caller can connect to it.
  // Callers that pass a record should look at isLoading(), which is already false on return.
  showRecord(record);
}

RepairingCustomerReceiptScreen::RepairingCustomerReceiptScreen(ApiService& api, const QString& id,
                                                               ReceiptDevices devices, QWidget* parent)
    : RepairingCustomerReceiptScreen(api, devices, parent) {
  // The job is read outside the screen: the answer reaches the screen only while it lives.
  QCoro::connect(RepairingService::getRepairingById(id, api_), this,
                 [this](const ApiResult& answer) { showAnswer(answer); });
}

void RepairingCustomerReceiptScreen::showAnswer(const ApiResult& answer) {
  // The offline acknowledgement is an object too, but no job.
  const bool found = answer.ok() && answer.value().status == 200 && answer.value().body.is_object() &&
                     !ApiService::isOfflineAck(answer.value());
  if (!found) {
    qDebug().noquote() << QStringLiteral("Error fetching repairing data: ") + missingReason(answer);
  }
  // A default Json is null, which showRecord treats as no record, so a failed read ends in the
  // same note as an empty job.
  showRecord(found ? answer.value().body : Json());
}

void RepairingCustomerReceiptScreen::showRecord(Json record) {
  // Cleared before either branch emits loaded, so that a slot already sees the screen as done.
  loading_ = false;
  // Both tests are needed: a list with items is not empty but no object, and {} is an object
  // without fields. In either case record_ stays null.
  if (!record.is_object() || record.empty()) {
    frame_->showNothing(l10n::text("no_data_found"));
    emit loaded();
    return;
  }
  // The record is stored before the frame is filled and the signal sent, so record() is valid in a
  // slot of loaded.
  record_ = std::move(record);
  frame_->addTitleExtras(ReceiptFrame::serialAndName(record_));
  frame_->showPreview(preview(record_));
  emit loaded();
}

ReceiptPreview RepairingCustomerReceiptScreen::preview(const Json& record) {
  // The callbacks below capture their own copies of the record, so they still work after the
  // caller's record or the screen is gone. The shop name and the currency come in as arguments
  // when a callback is run.
  return {.record = record,
          .printSuffix = QStringLiteral("_repair_receipt.pdf"),
          .saveInfix = QStringLiteral("_repair_receipt_"),
          .views = {.prescription = false, .eyeExamination = false},
          .sharedLine = QStringLiteral("Repair receipt triggered to previewer successfully."),
          .shareFailedLine = QStringLiteral("Non-blocking auto-open preview note: "),
          .whatsapp =
              [record](const QString& shopName, const QString& currency) {
                return ReceiptWhatsAppText::forRepair(record, shopName, currency);
              },
          .detailCards =
              [record](const QString&) {
                // New widgets are made at each call, so the cards of one drawing are not shared
                // with another.
                return QList<QWidget*>{RepairReceiptCards::customerDetails(record),
                                       RepairReceiptCards::repairDetails(record)};
              },
          .moneyCard = [record](const QString& currency) { return RepairReceiptCards::financialSummary(record, currency); },
          .notes = {l10n::text("note_full_payment_before_delivery"), l10n::text("note_repair_damage_disclaimer"),
                    l10n::text("note_not_responsible")}};
}
