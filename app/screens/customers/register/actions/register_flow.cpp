/*
 * A status change runs through display, backend write and, for a completion, sale and customer
 * message, each awaited before the next starts. The model swaps a row only when it still finds the
 * one it is given, so corrections and rollbacks name the exact row last put there. Arguments are
 * taken by value, and a QPointer to the flow is tested after a wait before members or signals are
 * used. The pickup reminder shares the gateway check with the completion message but can fall back
 * to a chat link.
 */
#include "screens/customers/register/actions/register_flow.h"

#include <QDate>
#include <QDebug>
#include <QPointer>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "l10n/typed_money.h"
#include "screens/customers/register/actions/balance_clearance_sale.h"
#include "screens/customers/register/actions/clearance_undo.h"
#include "screens/customers/register/actions/customer_notice.h"
#include "screens/customers/register/actions/signed_in_shop.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/register_status.h"
#include "services/export/number_text.h"
#include "services/http/api_service.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_switches.h"
#include "services/whatsapp/whatsapp_template_store.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = RegisterNotice::Tone;

// An amount as the register's notices write it, with the shop's currency.
QString amountText(double amount) {
  // "PKR" stands in only when there is no stored value; the setting is read anew for each message.
  const QString currency = SettingsStore::instance().get(keys::currency).value_or(QStringLiteral("PKR"));
  return NumberText::real(amount) + QLatin1Char(' ') + currency;
}

}  // namespace

RegisterFlow::RegisterFlow(Services services, CustomerRegisterModel& model, QObject* parent)
    : QObject(parent), services_(services), model_(model) {}

QCoro::Task<> RegisterFlow::changeStatus(CustomerItem row, QString status) {
  const std::optional<QString> userId = signedInShop();
  if (!userId) {
    co_return;
  }
  // From here on only one word for a finished order has to be tested; "delivered" itself is never
  // written.
  const QString chosen = status == QLatin1String("delivered") ? QStringLiteral("completed") : status;
  // The row on the page is used instead of the argument, which may be older: its balance is what a
  // completion sells and what a rollback restores. A row no longer on the page ends the change
  // before anything is written.
  const std::optional<CustomerItem> shown = model_.rowWithId(row.id);
  if (!shown) {
    co_return;
  }
  const bool completing = chosen == QLatin1String("completed");
  // The old status is normalised before it is compared. Completed to pending is a reopening;
  // completed to completed is not, because `completing` rules it out.
  const bool reopening = !completing && RegisterStatus::normalise(shown->status) == QLatin1String("completed");
  // Completing a row that owes 1500 shows 0 at once, while `shown` keeps the 1500 for the sale and
  // for a rollback.
  CustomerItem changed = shown->copyWith(chosen, completing ? 0 : shown->balance);
  model_.replaceRow(*shown, changed);

  const QPointer<RegisterFlow> self(this);
  // Taken out of the member now because the reopening path goes on to the status write even after
  // the flow is destroyed, when `services_` can no longer be read.
  ApiService& api = services_.api;
  if (reopening) {
    // The completion's sale is voided first: without that, the change is not made. Once
    // voided, the record owes the amount again even when the register has gone meanwhile.
    QCoro::Task<ClearanceUndo::Outcome> undoing = ClearanceUndo::run(api, *shown, chosen);
    const ClearanceUndo::Outcome undone = co_await std::move(undoing);
    // Only a failure that restored nothing stops the change. If part of the amount was restored
    // before the failure, the record already owes it, so the new status is still written with that
    // balance.
    if (undone.failure && undone.restored == 0) {
      if (self) {
        model_.replaceRow(changed, *shown);
        emit notice({l10n::text("completion_not_undone", {shown->name, *undone.failure}), Tone::Error, 8000});
      }
      co_return;
    }
    // The restored amount is added to what the completed row showed: a balance of 0 with 1500
    // units restored becomes 1500 owed.
    const CustomerItem owing = shown->copyWith(chosen, shown->balance + TypedMoney::units(undone.restored));
    if (self) {
      model_.replaceRow(changed, owing);
      if (undone.failure) {
        emit notice({l10n::text("completion_partly_undone", {shown->name, *undone.failure}), Tone::Error, 8000});
      } else if (undone.restored > 0) {
        emit notice({l10n::text("completion_undone", {shown->name, amountText(owing.balance)}), Tone::Success});
      }
    }
    // Set even when the flow is gone, because the write below sends this row. It also has to equal
    // the row on the page, or the later swaps would not find it.
    changed = owing;
  }
  QCoro::Task<WriteOutcome> writing = CustomerService::updateStatus(changed, chosen, *userId, api);
  const WriteOutcome outcome = co_await writing;
  if (!self) {
    co_return;
  }
  if (outcome.kind == WriteOutcome::Kind::Refused) {
    model_.replaceRow(changed, *shown);
    emit notice({QStringLiteral("Failed to update status: ") + outcome.message, Tone::Error});
    co_return;
  }
  // A kept change waits in the outbox and counts as made: the row is marked pending, and a
  // completion still goes on to its sale and message.
  if (outcome.kind == WriteOutcome::Kind::Kept) {
    CustomerItem held = changed;
    held.pending = true;
    model_.replaceRow(changed, held);
  }
  if (!completing) {
    co_return;
  }
  // The sale is of what was owed before completion, as the register showed it.
  QCoro::Task<> posting = postSaleFromCustomer(*shown);
  // The row from before the change is posted because `changed` already has a balance of 0, for
  // which no sale would be made.
  co_await posting;
  if (!self) {
    co_return;
  }
  QCoro::Task<> notifying = sendOrderCompletedWhatsApp(changed);
  co_await notifying;
}

QCoro::Task<> RegisterFlow::postSaleFromCustomer(CustomerItem row) {
  const std::optional<QString> userId = signedInShop();
  if (!userId) {
    co_return;
  }
  const std::optional<Json> sale = BalanceClearanceSale::body(row, *userId, QDate::currentDate());
  if (!sale) {
    qDebug().noquote() << "Balance is already 0, skipping sales double entry.";
    co_return;
  }
  const QPointer<RegisterFlow> self(this);
  QCoro::Task<ApiResult> posting = services_.api.post(QStringLiteral("/api/sales"), *sale);
  const ApiResult result = co_await posting;
  if (!self) {
    co_return;
  }
  // The completion stands when its sale fails. The notice names the amount and stays for 8 seconds
  // instead of the default 4, since it is all the user sees of the missing sale.
  if (!result.ok()) {
    qDebug().noquote() << "Error posting sale: " + CustomerService::reasonOf(result.error());
    emit notice({l10n::text("balance_sale_not_recorded",
                            {row.name, amountText(row.balance), CustomerService::reasonOf(result.error())}),
                 Tone::Error, 8000});
    co_return;
  }
  emit notice({QStringLiteral("💵 Balance clearance sale recorded for ") + row.name, Tone::Success});
}

QCoro::Task<> RegisterFlow::sendOrderCompletedWhatsApp(CustomerItem row) {
  // Ends silently, unlike the pickup reminder, because the user asked for a status change and not
  // for a message.
  if (CustomerNotice::phoneOf(row).isEmpty()) {
    co_return;
  }
  const QString shopId = CustomerNotice::gatewayShopId();
  const QString number = CustomerNotice::normalisedPhone(row);
  // Read before the wait, so switching it while the gateway answers has no effect on this message.
  const bool automatic = WhatsappSwitches::isEnabled(WhatsappSwitches::Switch::AutoCompletion);
  const QPointer<RegisterFlow> self(this);
  QCoro::Task<Json> asking = services_.whatsapp.getStatus(shopId);
  const Json status = co_await asking;
  if (!self || !WhatsAppService::isLinkedForSending(status) || !automatic || number.isEmpty()) {
    co_return;
  }
  // The balance is given as 0 because the order has just been settled.
  const QString text = WhatsappMessage::format(
      WhatsappTemplateStore::load(WhatsappTemplateStore::Kind::OrderCompletion), CustomerNotice::values(row, 0));
  QCoro::Task<bool> sending = services_.whatsapp.sendMessage(text, number, shopId);
  const bool sent = co_await sending;
  if (!self) {
    co_return;
  }
  emit notice(sent ? RegisterNotice{l10n::text("order_completed_sent", {number}), Tone::Success}
                   : RegisterNotice{QStringLiteral("⚠️ WhatsApp Gateway dispatch failed."), Tone::Warning});
}

QCoro::Task<> RegisterFlow::sendPickupReminder(CustomerItem row) {
  if (CustomerNotice::phoneOf(row).isEmpty()) {
    emit notice({QStringLiteral("No phone number available for this customer."), Tone::Plain, 4000});
    co_return;
  }
  const QString shopId = CustomerNotice::gatewayShopId();
  const QString number = CustomerNotice::normalisedPhone(row);
  // Built before the gateway is asked, since the gateway message and the chat link use the same
  // text. Here the customer is told the balance still owed.
  const QString text = WhatsappMessage::format(WhatsappTemplateStore::load(WhatsappTemplateStore::Kind::OrderReady),
                                               CustomerNotice::values(row, row.balance));
  const QPointer<RegisterFlow> self(this);
  QCoro::Task<Json> asking = services_.whatsapp.getStatus(shopId);
  const Json status = co_await asking;
  if (!self) {
    co_return;
  }
  // Three cases reach the chat link below: a gateway that is not linked, an empty normalised
  // number and a send that failed. Only a successful send returns early.
  if (WhatsAppService::isLinkedForSending(status) && !number.isEmpty()) {
    QCoro::Task<bool> sending = services_.whatsapp.sendMessage(text, number, shopId);
    const bool sent = co_await sending;
    if (!self) {
      co_return;
    }
    if (sent) {
      emit notice({QStringLiteral("✅ Order Ready notification sent to +") + number + QLatin1Char('!'), Tone::Success});
      co_return;
    }
    emit notice({QStringLiteral("⚠️ Gateway dispatch failed. Opening WhatsApp Web..."), Tone::Warning});
  }
  const WhatsappLaunch launched = launchWhatsApp(services_.urlLauncher, number, text);
  // Opening the chat gets no notice of its own; any other result is turned into its error text.
  if (launched != WhatsappLaunch::Opened) {
    emit notice({launchWhatsAppErrorText(launched), Tone::Error});
  }
}
