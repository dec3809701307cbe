/*
 * Runs one save of the order form as a coroutine, from the typed state to the receipt. submit()
 * checks the form and builds the record before its first wait, then copies the state and awaits
 * the serial, the record, the side postings and the WhatsApp step one after another. The form may
 * go during a wait, so model is checked again before it is used, and the work goes on with the
 * copies. The side postings hand back their notes as lists, which leaves showing them to submit().
 * Every return after _isSaving is set passes through finish().
 */
#include "screens/customers/order/order_saver.h"

#include <QDate>
#include <QDateTime>

#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/order/order_amounts.h"
#include "screens/customers/order/order_pairs.h"
#include "screens/customers/order/order_record_writer.h"
#include "screens/customers/order/order_serials.h"
#include "screens/customers/order/order_settings.h"
#include "screens/customers/order/stock_adjustments.h"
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

// What the user must know of a side posting: a refusal in red with the server's reason;
// a posting kept for later, once and in orange, unless the order itself was kept (which
// the user was told).
void noteSide(QList<FloatingNote>& notes, const WriteOutcome& outcome, const QString& refusedText, bool orderKept) {
  // Reported even when the order itself was kept: the offline message shown for the order says
  // nothing of a refused posting.
  if (outcome.kind == WriteOutcome::Kind::Refused) {
    notes << FloatingNote{refusedText, Tone::Red};
    return;
  }
  // Compared as a whole with the notes so far, so three stock changes kept for later leave one
  // orange note, not three.
  const FloatingNote kept{l10n::text("order_entries_kept"), Tone::Orange};
  if (outcome.kind == WriteOutcome::Kind::Kept && !orderKept && !notes.contains(kept)) {
    notes << kept;
  }
}

}  // namespace

QCoro::Task<OrderSaver::SaveResult> OrderSaver::submit(QPointer<OrderFormModel> model) {
  if (!model) {
    co_return SaveResult{};
  }
  ApiService& api = model->api();
  WhatsAppService& whatsapp = model->whatsapp();
  // A reference into the model, so it is read only up to the copy into saved below. api and
  // whatsapp are used after the waits as well and must outlive the form.
  OrderFormState& state = model->state();
  state._isSaving = true;
  model->touch();
  const std::optional<QString> shopId = SettingsStore::instance().get(keys::shopId);
  if (!shopId) {
    model->note({QStringLiteral("General Error: User ID not found"), Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  // Comes before the inputs, amounts and record are read, so that what the call changes in the
  // order is part of all three.
  if (state._editingPairIndex) {
    model->_addGlassesToCurrentOrder();
  }
  const OrderFormModel::Inputs inputs = model->inputs();
  // Read once for the whole save: the record's shape and the later choice to post stock
  // adjustments must rest on the same answer, even if the setting changes during a wait.
  const bool itemsOnServer = OrderSettings::itemsOnServer();
  const std::optional<OrderAmounts> read = OrderAmounts::of(state);
  if (!read) {
    model->note({l10n::text("order_amount_invalid"), Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  const OrderAmounts amounts = *read;
  OrderRecordWriter::Built built = OrderRecordWriter::order(
      state, model->eyes().toJson(), amounts,
      {.shopId = *shopId, .itemsOnServer = itemsOnServer, .isEdit = inputs.isEdit, .now = QDateTime::currentDateTime()});
  if (!built.error.isEmpty()) {
    model->note({QStringLiteral("General Error: ") + built.error, Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  Json record = std::move(built.record);
  // An edit without a customerId has no item to PUT to, so it is posted like a new order and
  // settles a serial.
  const bool asNew = !inputs.isEdit || !inputs.customerId;
  // From here the save runs to its end even when the form goes meanwhile: it works on the
  // form as it was saved, and only what it shows needs the form.
  OrderFormState saved = state;
  WriteOutcome outcome;
  if (asNew) {
    QCoro::Task<QString> settling = settleSerial(api, *shopId);
    saved._serial = co_await settling;
    if (model) {
      // The form shows the settled serial before the record is sent. If the order is then refused,
      // the serial stays in the form, but the next attempt settles another one.
      model->state()._serial = saved._serial;
    }
    // OrderRecordWriter left the serial empty; it must be in the record before queueRequest(),
    // which sends the record or keeps it for later.
    record["serial"] = saved._serial->toStdString();
    QCoro::Task<WriteOutcome> sending = SyncService::queueRequest(record, kOrders, QStringLiteral("POST"), api);
    outcome = co_await sending;
  } else {
    // An edit keeps the serial it was loaded with and claims none; without one the record carries
    // an empty text.
    record["serial"] = saved._serial.value_or(QString()).toStdString();
    QCoro::Task<WriteOutcome> sending =
        SyncService::queueRequest(record, ApiUrl::item(kOrders, *inputs.customerId), QStringLiteral("PUT"), api);
    outcome = co_await sending;
  }
  // Once the form is gone its messages are dropped, while the postings still go on.
  const auto note = [&model](const FloatingNote& message) {
    if (model) {
      model->note(message);
    }
  };
  // Only a refusal stops here; an order kept for later goes on to its side postings and receipt
  // like one that was sent.
  if (outcome.kind == WriteOutcome::Kind::Refused) {
    note({errorText(outcome), Tone::Red});
    finish(model);
    co_return SaveResult{};
  }
  if (asNew) {
    if (outcome.kind == WriteOutcome::Kind::Kept) {
      note({QStringLiteral("Saved Offline! Will sync automatically when online."), Tone::Orange});
    }
    // The last argument tells the side postings that the user has just read the offline message,
    // so they add no second one.
    QCoro::Task<QList<FloatingNote>> sides = postNewOrderSides(
        api, saved, record, amounts.advance, QDate::currentDate(), outcome.kind == WriteOutcome::Kind::Kept);
    for (const FloatingNote& side : co_await std::move(sides)) {
      note(side);
    }
    note({QStringLiteral("Customer added successfully!"), Tone::Green});
  } else {
    if (outcome.kind == WriteOutcome::Kind::Kept) {
      note({QStringLiteral("Changes Saved Offline! Will update server when online."), Tone::Orange});
    }
    // A backend that keeps the pairs adjusts stock itself; posting the changes from here too would
    // count them twice.
    if (!itemsOnServer) {
      QCoro::Task<QList<FloatingNote>> adjusting =
          postStockAdjustments(api, saved, outcome.kind == WriteOutcome::Kind::Kept);
      for (const FloatingNote& side : co_await std::move(adjusting)) {
        note(side);
      }
    }
    note({QStringLiteral("Customer updated!"), Tone::Green});
  }
  // Filled from the copy, since the reset below empties the form's own fields. The amounts are
  // held in minor units and become currency units here.
  const WhatsappMessage::Values message{
      .customerName = saved._nameController.trimmed(),
      .deliveryDate = saved._dueDate,
      .serial = saved._serial.value_or(QString()),
      .shopName = SettingsStore::instance().get(keys::shopName).value_or(QStringLiteral("Our Store")),
      .advance = TypedMoney::units(amounts.advance),
      .balance = TypedMoney::units(amounts.balance),
      .total = TypedMoney::units(amounts.total),
      .discount = TypedMoney::units(amounts.discount),
      .currency = OrderSettings::currency(),
  };
  const QString whatsappNumber = saved._whatsappController.trimmed();
  if (model) {
    emit model->saved();
  }
  // model is checked anew because a slot of saved() may have closed the form. An edited order is
  // never reset.
  if (model && !inputs.isEdit && model->shown()) {
    if (saved._isOutsourced) {
      model->state()._labCostController.clear();  // the lab cost field starts empty again
    }
    model->_resetForm();
    // The peeked number is only for display; the next save claims its own.
    QCoro::Task<> peeking = model->_loadNextSerial();
    co_await std::move(peeking);
  }
  SaveResult result{.saved = true, .record = record, .whatsappOffer = std::nullopt};
  if (!whatsappNumber.isEmpty()) {
    const OrderWhatsappStep::Receipt receipt = OrderWhatsappStep::compose(whatsappNumber, message);
    QCoro::Task<OrderWhatsappStep::Outcome> sending = OrderWhatsappStep::send(whatsapp, *shopId, receipt);
    const OrderWhatsappStep::Outcome sent = co_await sending;
    if (sent == OrderWhatsappStep::Outcome::SentAutomatically) {
      note({OrderWhatsappStep::sentText(receipt.number), Tone::Green});
    } else {
      if (sent == OrderWhatsappStep::Outcome::SendingFailed) {
        note({OrderWhatsappStep::failedText(), Tone::Orange});
      }
      // Reached when sending failed and when it was not tried, so in both cases the caller can
      // offer the chat with the same receipt.
      result.whatsappOffer = receipt;
    }
  }
  // _isSaving stays set through the WhatsApp step, so the save counts as running until the receipt
  // is dealt with.
  finish(model);
  co_return result;
}

QCoro::Task<QString> OrderSaver::settleSerial(ApiService& api, QString shopId) {
  // Another terminal may have peeked the same number, or claimed it while this one was
  // offline: only the claimed number is this order's.
  QCoro::Task<std::optional<QString>> claiming = OrderSerials::claim(api, shopId);
  const std::optional<QString> claimed = co_await claiming;
  // Without a claimed number the time gives a provisional one: 1712345678901 ms becomes
  // "OF-12345678901".
  co_return claimed ? *claimed : OrderSerials::offline(QDateTime::currentDateTime());
}

// The state and record are taken by value because the coroutine is suspended during its postings
// and must not lean on the caller's objects.
QCoro::Task<QList<FloatingNote>> OrderSaver::postNewOrderSides(ApiService& api, OrderFormState state, Json record,
                                                               qint64 advance, QDate today, bool orderKept) {
  QList<FloatingNote> notes;
  // A lab cost text that is no amount counts as 0, which posts no ledger entry.
  const double labCost = TypedMoney::units(TypedMoney::read(state._labCostController).value_or(0));
  if (state._isOutsourced && state._selectedVendorId && labCost > 0) {
    QCoro::Task<WriteOutcome> posting =
        SyncService::queueRequest(OrderRecordWriter::vendorLedgerEntry(state, record, labCost),
                                  QStringLiteral("/api/vendors/ledger"), QStringLiteral("POST"), api);
    const WriteOutcome posted = co_await std::move(posting);
    noteSide(notes, posted, l10n::text("lab_entry_not_recorded", {posted.message}), orderKept);
  }
  // Independent of the ledger entry above: a refusal there adds its note and the advance is still
  // posted.
  if (advance > 0) {
    QCoro::Task<WriteOutcome> posting = SyncService::queueRequest(
        OrderRecordWriter::advanceSale(state, record, advance, today), QStringLiteral("/api/sales"),
        QStringLiteral("POST"), api);
    const WriteOutcome posted = co_await std::move(posting);
    noteSide(notes, posted, l10n::text("advance_sale_not_recorded", {posted.message}), orderKept);
  }
  co_return notes;
}

QCoro::Task<QList<FloatingNote>> OrderSaver::postStockAdjustments(ApiService& api, OrderFormState state,
                                                                  bool orderKept) {
  QList<FloatingNote> notes;
  // Posted one at a time, each awaited before the next. A refused change does not hold back those
  // after it.
  for (const StockAdjustments::Adjustment& adjustment : StockAdjustments::of(state)) {
    QCoro::Task<WriteOutcome> posting =
        SyncService::queueRequest(adjustment.body, adjustment.path, QStringLiteral("POST"), api);
    const WriteOutcome posted = co_await std::move(posting);
    noteSide(notes, posted, l10n::text("order_stock_change_not_recorded", {posted.message}), orderKept);
  }
  co_return notes;
}

QString OrderSaver::errorText(const WriteOutcome& outcome) {
  return QStringLiteral("Error: ") + (outcome.message.isEmpty() ? QStringLiteral("the order was refused")
                                                                  : outcome.message);
}
