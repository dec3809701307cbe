/*
 * Prepares the WhatsApp receipt of a saved order and tries to send it. compose() joins the shop's
 * template with the order's values, send() decides whether the gateway may take it, and its
 * outcome tells the caller whether to offer the chat instead.
 */
#include "screens/customers/order/order_whatsapp_step.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_switches.h"
#include "services/whatsapp/whatsapp_template_store.h"

OrderWhatsappStep::Receipt OrderWhatsappStep::compose(const QString& whatsappNumber,
                                                      const WhatsappMessage::Values& values) {
  // The plus sign is taken off a stored code, so "+92" and "92" give the same number.
  const QString dialCode =
      SettingsStore::instance().get(keys::countryCode).value_or(QStringLiteral("92")).remove(QLatin1Char('+'));
  const QString receiptTemplate = WhatsappTemplateStore::load(WhatsappTemplateStore::Kind::OrderReceipt);
  return {WhatsAppService::normalizePhoneNumber(whatsappNumber, dialCode),
          WhatsappMessage::format(receiptTemplate, values)};
}

QCoro::Task<OrderWhatsappStep::Outcome> OrderWhatsappStep::send(WhatsAppService& whatsapp, QString shopId,
                                                               Receipt receipt) {
  // Read before the wait for the status, so switching it meanwhile does not change this receipt.
  const bool automatic = WhatsappSwitches::isEnabled(WhatsappSwitches::Switch::AutoReceipt);
  QCoro::Task<nlohmann::ordered_json> asking = whatsapp.getStatus(shopId);
  const nlohmann::ordered_json status = co_await asking;
  if (!automatic || !WhatsAppService::isLinkedForSending(status) || receipt.number.isEmpty()) {
    co_return Outcome::NotSent;
  }
  QCoro::Task<bool> sending = whatsapp.sendMessage(receipt.text, receipt.number, shopId);
  const bool sent = co_await sending;
  co_return sent ? Outcome::SentAutomatically : Outcome::SendingFailed;
}

QString OrderWhatsappStep::sentText(const QString& number) {
  // The plus sign is added here, so the number must come without one, as bare digits.
  return QStringLiteral("✅ WhatsApp receipt sent automatically to +") + number + QLatin1Char('!');
}

QString OrderWhatsappStep::failedText() {
  return QStringLiteral("⚠️ Auto-WhatsApp dispatch failed. Please check connection.");
}

QString OrderWhatsappStep::questionText(const QString& number) {
  return QStringLiteral("Do you want to send the order confirmation to +") + number + QLatin1Char('?');
}
