/*
 * Reads and writes the customer message templates, one text per kind, in the settings store. Each
 * kind maps to a settings key, a gateway name and a built-in text. load() falls back to the
 * built-in text when nothing is stored, and passes a stored order receipt through an upgrade that
 * may write it back. Texts are returned with their placeholders still in place.
 */
#include "services/whatsapp/whatsapp_template_store.h"

#include <optional>

#include <QRegularExpression>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

// Starts with a line break and ends without one, since it is inserted right after the total's
// placeholder, where the rest of the text then follows.
const QString kDiscountedPriceLine = QStringLiteral("\n• Discounted Price: {currency} {discounted_price}");

}  // namespace

const SettingsKey<QString>& WhatsappTemplateStore::settingsKey(Kind kind) {
  switch (kind) {
    case Kind::OrderReceipt:
      return keys::whatsappOrderReceipt;
    case Kind::OrderReady:
      return keys::whatsappOrderReady;
    case Kind::OrderCompletion:
      return keys::whatsappOrderCompletion;
    case Kind::RepairReady:
      return keys::whatsappRepairReady;
    case Kind::EyeCheckup:
      break;
  }
  return keys::whatsappEyeCheckup;
}

// WhatsAppService uses these names both to post templates and to read them back, so changing one
// here alone would cut that kind off from its text at the gateway.
QString WhatsappTemplateStore::gatewayName(Kind kind) {
  switch (kind) {
    case Kind::OrderReceipt:
      return QStringLiteral("receipt");
    case Kind::OrderReady:
      return QStringLiteral("ready");
    case Kind::OrderCompletion:
      return QStringLiteral("completion");
    case Kind::RepairReady:
      return QStringLiteral("repair");
    case Kind::EyeCheckup:
      break;
  }
  return QStringLiteral("checkup");
}

// The receipt text already has {discounted_price} and no "Discount Amount" line, so a shop that
// saves it unchanged gets it back unchanged from load().
QString WhatsappTemplateStore::builtIn(Kind kind) {
  switch (kind) {
    case Kind::OrderReceipt:
      return QStringLiteral(
          "Hi {customer_name}! Thank you for visiting {shop_name}.\n\n👓 *Order Confirmation*\n"
          "• Order Serial: #{serial_no}\n• Total Bill: {currency} {total_amount}\n"
          "• Discounted Price: {currency} {discounted_price}\n• Advance Paid: {currency} {advance_amount}\n"
          "• Remaining Balance: {currency} {balance_amount}\n• Expected Date: {delivery_date}\n\n"
          "We will notify you once your glasses are ready for pickup!");
    case Kind::OrderReady:
      return QStringLiteral(
          "Hello {customer_name}! 🎉\n\nYour optical glasses for Order #{serial_no} are *READY FOR PICKUP* at "
          "{shop_name}.\n\n• Remaining Balance: {currency} {balance_amount}\n\n"
          "Please visit our store to collect your order. Thank you!");
    case Kind::OrderCompletion:
      return QStringLiteral(
          "Dear {customer_name}! 👓✨\n\nYour order #{serial_no} has been *SUCCESSFULLY COMPLETED* and your "
          "balance is fully cleared at {shop_name}.\n\nThank you for choosing us! We hope to see you again soon.");
    case Kind::RepairReady:
      return QStringLiteral(
          "Dear {customer_name},\n\nYour spectacle repair job #{serial_no} has been *COMPLETED* at {shop_name}.\n"
          "You can collect your frame at your convenience!");
    case Kind::EyeCheckup:
      break;
  }
  return QStringLiteral(
      "Dear {customer_name}! 👓✨\n\nIt has been 3 months since your last eyesight checkup at {shop_name}.\n"
      "Regular eye exams ensure healthy vision and optimal visual clarity.\n\n"
      "Visit us today for a routine eye re-test! Thank you.");
}

QString WhatsappTemplateStore::load(Kind kind) {
  const std::optional<QString> stored = SettingsStore::instance().get(settingsKey(kind));
  if (!stored) {
    return builtIn(kind);
  }
  // The other kinds come back exactly as saved, even when blank.
  if (kind != Kind::OrderReceipt) {
    return *stored;
  }
  return stored->trimmed().isEmpty() ? builtIn(kind) : upgradedOrderReceipt(*stored);
}

bool WhatsappTemplateStore::store(Kind kind, const QString& text) {
  return SettingsStore::instance().set(settingsKey(kind), text);
}

void WhatsappTemplateStore::forgetSessionTemplates() {
  for (const Kind kind : {Kind::OrderReceipt, Kind::OrderReady, Kind::OrderCompletion, Kind::RepairReady}) {
    // With the key removed, load() finds nothing stored and answers the built-in text again.
    SettingsStore::instance().remove(settingsKey(kind));
  }
}

// Earlier versions printed a discount line that was always 0 and no discounted price.
// The shop's own wording, "Rs." included, is kept as it is.
QString WhatsappTemplateStore::upgradedOrderReceipt(const QString& stored) {
  QString text = stored;
  if (text.contains(QStringLiteral("• Discount Amount:"))) {
    // Takes the line break along with the line, so no blank line stays behind; the break is
    // optional because this may be the last line.
    static const QRegularExpression discountLine(QStringLiteral("• Discount Amount:[^\\n]*\\n?"));
    text.remove(discountLine);
  }
  // With one of these present, adding the line would print the price twice. The inserted line
  // carries {discounted_price} itself, so the next load() stops here and does not insert it again.
  const bool hasDiscountedPrice = text.contains(QStringLiteral("{discounted_price}")) ||
                                  text.contains(QStringLiteral("{discount_price}")) ||
                                  text.contains(QStringLiteral("{net_amount}"));
  if (hasDiscountedPrice) {
    return text;
  }
  // Only the first of the two names found gets the line, so a text using both is not given it for
  // each. "Total Bill: Rs. {total_amount}" keeps its wording and is followed by the discounted
  // price on a new line.
  for (const QString& total : {QStringLiteral("{total_amount}"), QStringLiteral("{total}")}) {
    if (text.contains(total)) {
      text.replace(total, total + kDiscountedPriceLine);
      break;
    }
  }
  store(Kind::OrderReceipt, text);
  return text;
}
