/*
 * Carries one sale from the filled form to the outbox and the printer as a chain of coroutines.
 * The form is held by a QPointer and tested again after a wait before it is next used, because the
 * page may be closed while a question, a session load or a request is pending. Up to the building
 * of the record a failed check or a cancelled approval ends the save and clears the form's saving
 * flag. After that the work runs on copies, so the sale is sent even without a form, and only
 * messages, receipt and reset depend on it.
 */
#include "screens/sales/sale_form/sale_saver.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "platform/settings_store.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "screens/sales/sale_form/sale_approval.h"
#include "screens/sales/sale_form/sale_print_question.h"
#include "screens/sales/till/manager_override_dialog.h"
#include "screens/state/currency_provider.h"
#include "services/pos/pos_session.h"
#include "services/receipts/receipt_printer.h"
#include "services/receipts/receipt_settings.h"
#include "services/receipts/sale_receipt_generator.h"
#include "services/settings/shop_service.h"
#include "services/sync/sync_service.h"
#include "widgets/dialog_answer.h"

namespace {

const QString kNoItems = QStringLiteral("Please add at least one product with a valid Name and Price.");

}  // namespace

QCoro::Task<> SaleSaver::save(QPointer<AddSaleForm> form) {
  // A form that is already saving is turned away, so a second press during the request does not
  // queue the same sale twice.
  if (!form || form->isSaving()) {
    co_return;
  }
  // The sale happens now, not when the form was set up for it.
  const QDateTime time = QDateTime::currentDateTime();
  // Copied out of the form before the first wait, because the request below still needs the api
  // when the form is gone.
  const SaleFormServices services = form->services();
  if (!form->validate()) {
    co_return;
  }
  QCoro::Task<bool> asking = SalePrintQuestion::ask(form);
  const bool print = co_await std::move(asking);
  if (!form) {
    co_return;
  }
  form->setSaving(true);
  // This reference points into the form, so it may be used only up to the next co_await, after
  // which the form may no longer exist.
  SaleFormModel& model = form->model();
  const SaleFormModel::Items items = model.items();
  // A row charged in the bill must be on the record and the receipt too.
  if (items.items.isEmpty() || !items.faultyRows.isEmpty()) {
    form->note(kNoItems, true);
    form->setSaving(false);
    co_return;
  }
  // What the customer pays must be the bill less a discount, with its tax.
  if (model.netAboveBill()) {
    form->note(l10n::text("sale_net_above_bill"), true);
    form->setSaving(false);
    co_return;
  }
  // All amounts are read before the approval is asked for, so the record holds the very discount
  // and gross that the manager was shown.
  SaleRecord::Inputs inputs = form->inputs();
  inputs.time = time;
  inputs.items = items.items;
  inputs.gross = model.gross();
  inputs.discount = model.discount();
  inputs.net = model.net();
  inputs.tax = model.tax();
  QCoro::Task<std::optional<Json>> approving = approve(form, services, inputs.discount, inputs.gross);
  const std::optional<Json> approval = co_await std::move(approving);
  // An empty optional means stop, while an empty JSON object means that no approval was needed and
  // the sale goes on.
  if (!approval) {
    if (form) {
      form->setSaving(false);
    }
    co_return;
  }
  const Json record = SaleRecord::build(*approval, inputs);
  // The window is remembered before the request, since a form that has gone can no longer name it.
  // If the form went during the approval, this is null and the outcome is not shown.
  const QPointer<QWidget> window = form ? form->window() : nullptr;
  QCoro::Task<WriteOutcome> sending =
      SyncService::queueRequest(record, QString::fromLatin1(kSalesPath), QStringLiteral("POST"), services.api);
  const WriteOutcome outcome = co_await std::move(sending);
  if (!form) {
    // The page went meanwhile; its window still hears what became of the sale.
    if (window) {
      AddSaleForm::noteOn(window, AddSaleForm::outcomeText(outcome), outcome.kind == WriteOutcome::Kind::Refused);
    }
    co_return;
  }
  if (outcome.kind == WriteOutcome::Kind::Refused) {
    // Nothing was saved, here or in the outbox: the cashier may correct and save again.
    form->note(AddSaleForm::outcomeText(outcome), true);
    form->setSaving(false);
    co_return;
  }
  form->note(AddSaleForm::outcomeText(outcome), false);
  form->notifySaved();
  // The form is tested again because notifySaved runs the host's callback, which may have closed
  // it.
  if (form && print) {
    QCoro::Task<> printing = printReceipt(form, services, record);
    co_await std::move(printing);
  }
  if (form) {
    form->finishSale();
  }
}

QCoro::Task<std::optional<SaleSaver::Json>> SaleSaver::approve(QPointer<AddSaleForm> form, SaleFormServices services,
                                                               qint64 discount, qint64 gross) {
  // Without a discount there is nothing to approve, and a discount has no percentage of a zero
  // gross. Both cases give the empty object, so the sale goes on.
  if (discount <= 0 || gross <= 0) {
    co_return Json::object();
  }
  QCoro::Task<std::optional<PosSession>> loading = PosSession::load(services.api);
  const std::optional<PosSession> session = co_await std::move(loading);
  // The session is dereferenced further down without a test of its own, so percentAboveLimit must
  // give a value only when there is a session.
  const std::optional<double> percent = SaleApproval::percentAboveLimit(discount, gross, session);
  if (!percent) {
    co_return Json::object();
  }
  if (!form) {
    co_return std::nullopt;
  }
  // The store lives in the coroutine's frame, which stays alive while the dialog is awaited, so
  // the dialog can use it until it finishes.
  PosLocalStore store(DatabaseHelper::instance());
  ManagerOverrideDialog* dialog =
      ManagerOverrideDialog::open(form, services.api, store, *session,
                                  {.action = QStringLiteral("discount"),
                                   .reason = SaleApproval::reason(*percent, session->maxDiscountPct()),
                                   .amount = TypedMoney::units(discount),
                                   .allowPending = true});
  // Shared between this coroutine and the signal handler, so neither depends on the other's
  // lifetime. It stays empty when the dialog closes without an answer, which is how a cancel is
  // recognised below.
  auto answer = std::make_shared<std::optional<OverrideResult>>();
  QObject::connect(dialog, &ManagerOverrideDialog::answered, dialog,
                   [answer](const OverrideResult& result) { *answer = result; });
  QCoro::Task<int> waiting = DialogAnswer::of(dialog);
  co_await std::move(waiting);
  if (!*answer) {
    co_return std::nullopt;
  }
  co_return SaleApproval::fields(**answer);
}

QCoro::Task<> SaleSaver::printReceipt(QPointer<AddSaleForm> form, SaleFormServices services, Json record) {
  const QString currency = services.currency ? services.currency->currency() : CurrencyProvider::kDefaultSymbol;
  const ShopService::Details shop = ShopService::fetchShopDetails();
  QCoro::Task<std::optional<PosSession>> loading = PosSession::load(services.api);
  const std::optional<PosSession> session = co_await std::move(loading);
  if (!form) {
    co_return;
  }
  // A printing failure is only logged: the sale has already been accepted at this point and must
  // not look as if it had failed.
  const auto failed = [](const QString& why) {
    qDebug().noquote() << QStringLiteral("PDF Canvas engine compilation error: ") + why;
  };
  if (services.printer == nullptr) {
    failed(QStringLiteral("no printing service"));
    co_return;
  }
  const SettingsStore& settings = SettingsStore::instance();
  const plugins::PagedDocument document =
      saleReceiptDocument(currency, SaleRecord::receiptCopy(record, session), shop, ReceiptSettings::load(settings));
  // A record without a serial gives the job name "receipt_sale"; the serial "17" gives
  // "receipt_17".
  const QString serial = QString::fromStdString(record.value("serial", std::string()));
  const QString jobName = QStringLiteral("receipt_") + (serial.isEmpty() ? QStringLiteral("sale") : serial);
  if (ReceiptPrinter(*services.printer, settings).print(form, document, jobName) == plugins::PrintOutcome::Failed) {
    failed(QStringLiteral("the receipt could not be printed"));
  }
}
