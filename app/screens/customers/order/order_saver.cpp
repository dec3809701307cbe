#include "screens/customers/order/order_saver.h"

#include <QDate>
#include <QDateTime>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/order/order_amounts.h"
#include "screens/customers/order/order_pairs.h"
#include "screens/customers/order/order_record_writer.h"
#include "screens/customers/order/order_serials.h"
#include "screens/customers/order/order_settings.h"
#include "screens/customers/order/stock_adjustments.h"
#include "screens/customers/order/typed_amount.h"
#include "services/http/api_url.h"
#include "services/sync/sync_service.h"

namespace {

using Tone = FloatingNote::Tone;

const QString kOrders = QStringLiteral("/api/prescriptions");

// Ends the save: the buttons come back, provided the form is still there.
void finish(const QPointer<OrderFormModel>& model) {
  if (model) {
    model->state()._isSaving = false;
    model->touch();
  }
}

}  // namespace

QCoro::Task<OrderSaver::SaveResult> OrderSaver::submit(QPointer<OrderFormModel> model) {
  if (!model) {
    co_return SaveResult{};
  }
  ApiService& api = model->api();
  WhatsAppService& whatsapp = model->whatsapp();
  OrderFormState& state = model->state();
  state._isSaving = true;
  model->touch();
  const std::optional<QString> shopId = SettingsStore::instance().get(keys::shopId);
  if (!shopId) {
    model->note({QStringLiteral("General Error: User ID not found"), Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  if (state._editingPairIndex) {
    model->_addGlassesToCurrentOrder();
  }
  const OrderFormModel::Inputs inputs = model->inputs();
  const bool itemsOnServer = OrderSettings::itemsOnServer();
  const OrderAmounts amounts = OrderAmounts::of(state);
  OrderRecordWriter::Built built = OrderRecordWriter::order(
      state, model->eyes().toJson(), amounts,
      {.shopId = *shopId, .itemsOnServer = itemsOnServer, .isEdit = inputs.isEdit, .now = QDateTime::currentDateTime()});
  if (!built.error.isEmpty()) {
    model->note({QStringLiteral("General Error: ") + built.error, Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  Json record = std::move(built.record);
  const bool asNew = !inputs.isEdit || !inputs.customerId;
  WriteOutcome outcome;
  if (asNew) {
    QCoro::Task<QString> settling = settleSerial(model, *shopId);
    const QString serial = co_await settling;
    if (!model) {
      co_return SaveResult{};
    }
    model->state()._serial = serial;
    record["serial"] = serial.toStdString();
    QCoro::Task<WriteOutcome> sending = SyncService::queueRequest(record, kOrders, QStringLiteral("POST"), api);
    outcome = co_await sending;
  } else {
    record["serial"] = state._serial.value_or(QString()).toStdString();
    QCoro::Task<WriteOutcome> sending =
        SyncService::queueRequest(record, ApiUrl::item(kOrders, *inputs.customerId), QStringLiteral("PUT"), api);
    outcome = co_await sending;
  }
  if (!model) {
    co_return SaveResult{};
  }
  if (outcome.kind == WriteOutcome::Kind::Refused) {
    model->note({errorText(outcome), Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  // The side postings read the form as it was saved.
  const OrderFormState saved = model->state();
  if (asNew) {
    if (outcome.kind == WriteOutcome::Kind::Kept) {
      model->note({QStringLiteral("Saved Offline! Will sync automatically when online."), Tone::Orange});
    }
    QCoro::Task<> sides = postNewOrderSides(api, saved, record, amounts.advance, QDate::currentDate());
    co_await std::move(sides);
    if (model) {
      model->note({QStringLiteral("Customer added successfully!"), Tone::Green});
    }
  } else {
    if (outcome.kind == WriteOutcome::Kind::Kept) {
      model->note({QStringLiteral("Changes Saved Offline! Will update server when online."), Tone::Orange});
    }
    if (!itemsOnServer) {
      QCoro::Task<> adjusting = postStockAdjustments(api, saved);
      co_await std::move(adjusting);
    }
    if (model) {
      model->note({QStringLiteral("Customer updated!"), Tone::Green});
    }
  }
  const WhatsappMessage::Values message{
      .customerName = saved._nameController.trimmed(),
      .deliveryDate = saved._dueDate,
      .serial = saved._serial.value_or(QString()),
      .shopName = SettingsStore::instance().get(keys::shopName).value_or(QStringLiteral("Our Store")),
      .advance = static_cast<double>(amounts.advance),
      .balance = static_cast<double>(amounts.balance),
      .total = static_cast<double>(amounts.total),
      .discount = amounts.discount,
      .currency = SettingsStore::instance().get(keys::currency).value_or(QStringLiteral("PKR")),
  };
  const QString whatsappNumber = saved._whatsappController.trimmed();
  if (model) {
    emit model->saved();
  }
  if (model && !inputs.isEdit && model->shown()) {
    if (saved._isOutsourced) {
      model->state()._labCostController.clear();  // the lab cost field starts empty again
    }
    model->_resetForm();
    QCoro::Task<> peeking = model->_loadNextSerial();
    co_await std::move(peeking);
  }
  SaveResult result{.saved = true, .record = record, .whatsappOffer = std::nullopt};
  if (!whatsappNumber.isEmpty()) {
    const OrderWhatsappStep::Receipt receipt = OrderWhatsappStep::compose(whatsappNumber, message);
    QCoro::Task<OrderWhatsappStep::Outcome> sending = OrderWhatsappStep::send(whatsapp, *shopId, receipt);
    const OrderWhatsappStep::Outcome sent = co_await sending;
    if (sent == OrderWhatsappStep::Outcome::SentAutomatically) {
      if (model) {
        model->note({OrderWhatsappStep::sentText(receipt.number), Tone::Green});
      }
    } else {
      if (sent == OrderWhatsappStep::Outcome::SendingFailed && model) {
        model->note({OrderWhatsappStep::failedText(), Tone::Orange});
      }
      result.whatsappOffer = receipt;
    }
  }
  finish(model);
  co_return result;
}

QCoro::Task<QString> OrderSaver::settleSerial(QPointer<OrderFormModel> model, QString shopId) {
  ApiService& api = model->api();
  std::optional<QString> shown = model->state()._serial;
  if (!shown || shown->isEmpty()) {
    QCoro::Task<std::optional<QString>> peeking = OrderSerials::peek(api, shopId);
    shown = co_await peeking;
  }
  // Another terminal may have peeked the same number: the claimed one is this order's.
  QCoro::Task<std::optional<QString>> claiming = OrderSerials::claim(api, shopId);
  const std::optional<QString> claimed = co_await claiming;
  if (claimed) {
    co_return *claimed;
  }
  co_return shown && !shown->isEmpty() ? *shown : OrderSerials::offline(QDateTime::currentDateTime());
}

QCoro::Task<> OrderSaver::postNewOrderSides(ApiService& api, OrderFormState state, Json record, qint64 advance,
                                            QDate today) {
  const double labCost = TypedAmount::orZero(state._labCostController);
  if (state._isOutsourced && state._selectedVendorId && labCost > 0) {
    QCoro::Task<WriteOutcome> posting =
        SyncService::queueRequest(OrderRecordWriter::vendorLedgerEntry(state, record, labCost),
                                  QStringLiteral("/api/vendors/ledger"), QStringLiteral("POST"), api);
    co_await std::move(posting);
  }
  if (advance > 0) {
    QCoro::Task<WriteOutcome> posting = SyncService::queueRequest(
        OrderRecordWriter::advanceSale(state, record, advance, today), QStringLiteral("/api/sales"),
        QStringLiteral("POST"), api);
    co_await std::move(posting);
  }
}

QCoro::Task<> OrderSaver::postStockAdjustments(ApiService& api, OrderFormState state) {
  for (const StockAdjustments::Adjustment& adjustment : StockAdjustments::of(state)) {
    QCoro::Task<WriteOutcome> posting =
        SyncService::queueRequest(adjustment.body, adjustment.path, QStringLiteral("POST"), api);
    co_await std::move(posting);
  }
}

QString OrderSaver::errorText(const WriteOutcome& outcome) {
  return QStringLiteral("Error: ") + (outcome.message.isEmpty() ? QStringLiteral("the order was refused")
                                                                  : outcome.message);
}
