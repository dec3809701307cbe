/*
 * Turns a stored order or repair record into the text of a WhatsApp message in two steps.
 * forRepair or forOrder first collects the Pieces: both start from namedPieces for the names and
 * the serial, then add amount lines whose values already carry the currency. message then joins
 * those pieces with the localized phrases and does no arithmetic of its own. phone stands apart
 * and picks the number from the same record.
 */
#include "services/receipts/receipt_whatsapp_text.h"

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "services/receipts/receipt_money.h"

namespace {

// The stored value as text; `absent` when there is none.
QString storedText(const nlohmann::ordered_json& record, std::initializer_list<const char*> keys,
                   const QString& absent) {
  // The first of the keys that is present decides; absent stands in when no text comes out of it.
  return json_values::optionalText(json_values::firstPresent(record, keys)).value_or(absent);
}

// The start shared by both builders. repairDetails stays nullopt here, which is what makes message
// leave that line out for an order.
ReceiptWhatsAppText::Pieces namedPieces(const nlohmann::ordered_json& record, const QString& shopName) {
  return {.shopName = shopName,
          .customerName = storedText(record, {"name"}, {}),
          .serial = storedText(record, {"serial"}, {}),
          .repairDetails = std::nullopt,
          .amounts = {}};
}

}  // namespace

QString ReceiptWhatsAppText::message(const Pieces& pieces) {
  QString text = l10n::text("dear_customer") + QStringLiteral(" *") + pieces.customerName + QStringLiteral("*,\n\n") +
                 l10n::text("order_ready_pickup_notice", {pieces.shopName}) + QStringLiteral("\n\n*") +
                 l10n::text("serial_no_label") + QStringLiteral(":* #") + pieces.serial;
  // Tests whether details were set, not whether they hold text, so an empty remark that was stored
  // would still get its label.
  if (pieces.repairDetails) {
    text += QStringLiteral("\n*") + l10n::text("repair_details") + QStringLiteral(":* ") + *pieces.repairDetails;
  }
  for (const Line& line : pieces.amounts) {
    text += QStringLiteral("\n*") + line.label + QStringLiteral(":* ") + line.value;
  }
  return text + QStringLiteral("\n\n") + l10n::text("please_visit_collect_notice");
}

ReceiptWhatsAppText::Pieces ReceiptWhatsAppText::forRepair(const nlohmann::ordered_json& record,
                                                           const QString& shopName, const QString& currency) {
  Pieces pieces = namedPieces(record, shopName);
  // The "N/A" fallback keeps the repair line in the message even for a job without remarks.
  pieces.repairDetails = storedText(record, {"remarks"}, QStringLiteral("N/A"));
  const ReceiptMoney money = ReceiptMoney::ofRepair(record);
  pieces.amounts = {{l10n::text("table_amount"), ReceiptMoney::amount(money.netTotal, currency)},
                    {l10n::text("advance"), ReceiptMoney::amount(money.advance, currency)},
                    {l10n::text("remaining_balance_label"), ReceiptMoney::amount(money.balance, currency)}};
  return pieces;
}

ReceiptWhatsAppText::Pieces ReceiptWhatsAppText::forOrder(const nlohmann::ordered_json& record,
                                                          const QString& shopName, const QString& currency) {
  Pieces pieces = namedPieces(record, shopName);
  const ReceiptMoney money = ReceiptMoney::of(record);
  const auto shown = [&currency](qint64 minorUnits) { return ReceiptMoney::amount(minorUnits, currency); };
  pieces.amounts << Line{l10n::text("subtotal"), shown(money.subtotal)};
  // The discount is held as a positive number, so the minus sign is written here as text; a
  // discount of 0 gets no line at all.
  if (money.discount > 0) {
    pieces.amounts << Line{money.discountLabel(), QStringLiteral("- ") + shown(money.discount)};
  }
  if (money.tax.charged()) {
    pieces.amounts << Line{money.tax.label(), money.tax.value(shown(money.tax.amount))};
  }
  pieces.amounts << Line{l10n::text("net_total"), shown(money.netTotal)}
                 << Line{l10n::text("advance"), shown(money.advance)}
                 << Line{l10n::text("remaining_balance_label"), shown(money.balance)};
  return pieces;
}

QString ReceiptWhatsAppText::phone(const nlohmann::ordered_json& record) {
  const QString whatsapp = json_values::textOrEmpty(json_values::member(record, "whatsapp_number"));
  // An empty "whatsapp_number" counts the same as a missing one, so both lead to the contact
  // number.
  return whatsapp.isEmpty() ? json_values::textOrEmpty(json_values::member(record, "contact_number")) : whatsapp;
}
