#include "services/receipts/receipt_whatsapp_text.h"

#include "core/json_values.h"
#include "l10n/localizer.h"

namespace {

// The stored value as text; `absent` when there is none.
QString storedText(const nlohmann::ordered_json& record, std::initializer_list<const char*> keys,
                   const QString& absent) {
  return json_values::optionalText(json_values::firstPresent(record, keys)).value_or(absent);
}

// The pieces every receipt's summary has, its amounts as stored ("0" when absent).
ReceiptWhatsAppText::Pieces storedPieces(const nlohmann::ordered_json& record, const QString& shopName,
                                         const QString& currency, std::initializer_list<const char*> totalKeys,
                                         std::initializer_list<const char*> advanceKeys) {
  const QString zero = QStringLiteral("0");
  return {.shopName = shopName,
          .customerName = storedText(record, {"name"}, {}),
          .serial = storedText(record, {"serial"}, {}),
          .repairDetails = std::nullopt,
          .total = storedText(record, totalKeys, zero),
          .advance = storedText(record, advanceKeys, zero),
          .balance = storedText(record, {"balance"}, zero),
          .currency = currency};
}

}  // namespace

QString ReceiptWhatsAppText::message(const Pieces& pieces) {
  QString text = l10n::text("dear_customer") + QStringLiteral(" *") + pieces.customerName + QStringLiteral("*,\n\n") +
                 l10n::text("order_ready_pickup_notice", {pieces.shopName}) + QStringLiteral("\n\n*") +
                 l10n::text("serial_no_label") + QStringLiteral(":* #") + pieces.serial + QStringLiteral("\n*");
  if (pieces.repairDetails) {
    text += l10n::text("repair_details") + QStringLiteral(":* ") + *pieces.repairDetails + QStringLiteral("\n*");
  }
  const QString unit = u' ' + pieces.currency;
  return text + l10n::text("table_amount") + QStringLiteral(":* ") + pieces.total + unit + QStringLiteral("\n*") +
         l10n::text("advance") + QStringLiteral(":* ") + pieces.advance + unit + QStringLiteral("\n*") +
         l10n::text("remaining_balance_label") + QStringLiteral(":* ") + pieces.balance + unit +
         QStringLiteral("\n\n") + l10n::text("please_visit_collect_notice");
}

ReceiptWhatsAppText::Pieces ReceiptWhatsAppText::forRepair(const nlohmann::ordered_json& record,
                                                           const QString& shopName, const QString& currency) {
  Pieces pieces = storedPieces(record, shopName, currency, {"total_amount", "totalAmount"},
                               {"advance_amount", "advanceAmount"});
  pieces.repairDetails = storedText(record, {"remarks"}, QStringLiteral("N/A"));
  return pieces;
}

ReceiptWhatsAppText::Pieces ReceiptWhatsAppText::forOrder(const nlohmann::ordered_json& record,
                                                          const QString& shopName, const QString& currency) {
  return storedPieces(record, shopName, currency, {"total_amount"}, {"advance_amount"});
}

QString ReceiptWhatsAppText::phone(const nlohmann::ordered_json& record) {
  const QString whatsapp = json_values::textOrEmpty(json_values::member(record, "whatsapp_number"));
  return whatsapp.isEmpty() ? json_values::textOrEmpty(json_values::member(record, "contact_number")) : whatsapp;
}
