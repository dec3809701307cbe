/*
 * Works out everything a sale receipt shows from the loosely typed sale record, so that the layout
 * only has to place it. SaleReceipt::read drives the rest in a fixed order: items and the amount
 * paid, then the kind of record, and from these the markers, title, totals and QR code. Each later
 * step reads fields of the receipt that earlier steps have filled in. Missing values are replaced
 * along the way instead of stopping the read.
 */
#include "services/receipts/sale_receipt.h"

#include <algorithm>

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/receipt_qr_code.h"
#include "services/receipts/zatca_qr_generator.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

using json_values::textOf;

// The match is case-sensitive and finds a word anywhere in the text, so callers pass lower-cased
// text and lower-case words.
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&text](const char* word) { return text.contains(QLatin1String(word)); });
}

// The stored time as written: local without a zone, otherwise converted to UTC.
QDateTime receiptDate(const Json& sale, const QDateTime& now) {
  // A missing or unreadable time gives the moment passed in as now. A time with a zone is kept in
  // UTC here and turned to local time only by dateText.
  const QDateTime stored = ReceiptDates::asWritten(textOf(sale, "created_at"));
  if (!stored.isValid()) {
    return now;
  }
  return stored.timeSpec() == Qt::LocalTime ? stored : stored.toUTC();
}

// The payment kinds read item names under "name", else "product".
QString itemKindName(const Json& item) {
  // "product" is read only when "name" is missing or null; an empty "name" stays empty.
  const Json& name = json_values::member(item, "name");
  return json_values::textOrEmpty(name.is_null() ? json_values::member(item, "product") : name).toLower();
}

}  // namespace

QList<SaleReceipt::Item> SaleReceipt::itemsOf(const Json& sale) {
  QList<Item> items;
  const Json& products = json_values::member(sale, "products");
  if (!products.is_array()) {
    return items;
  }
  for (const Json& product : products) {
    // A null entry is dropped, while an entry without a quantity counts as 1 and one without an
    // amount as price 0.
    if (product.is_null()) {
      continue;
    }
    const double quantity = json_values::number(json_values::member(product, "quantity")).value_or(1);
    const double price = json_values::number(json_values::member(product, "amount")).value_or(0);
    // Multiplies before converting to minor units, so a fractional quantity counts in full: 2.5 at
    // 100 makes 250 units. A product that cannot be converted counts as 0.
    items.append({textOf(product, "product"), quantity, TypedMoney::fromUnits(price * quantity).value_or(0),
                  itemKindName(product)});
  }
  return items;
}

// Returns the name to print, or an empty text for no staff line. With the role "staff" the name is
// printed as it is; with no role it is printed only without an "@"; any other role hides it.
QString SaleReceipt::staffOf(const Json& sale, bool showStaff) {
  const Json& actor = json_values::member(sale, "actor_name");
  const QString name =
      json_values::textOrEmpty(actor.is_null() ? json_values::member(sale, "created_by_name") : actor).trimmed();
  const QString role = textOf(sale, "actor_role").toLower();
  // An owner signs in with an e-mail address; a receipt never names one.
  const bool isStaff = role == u"staff" || (role.isEmpty() && !name.contains(u'@'));
  return showStaff && isStaff ? name : QString();
}

// The order of the steps matters. The payment kind needs the items' kind names, the advance
// fallback needs the date and the markers, and the title and QR code need the flags and the
// totals.
SaleReceipt SaleReceipt::read(const Json& sale, const ShopService::Details& shop, bool showStaff,
                              const QDateTime& now) {
  SaleReceipt receipt;
  receipt.items = itemsOf(sale);
  for (const Item& item : receipt.items) {
    receipt.itemsTotal += item.lineAmount;
  }
  // What was paid; the items' total for a sale that does not say.
  const std::optional<double> amount = json_values::number(json_values::member(sale, "amount"));
  // The items' total is used only when "amount" gives no number. An amount that is a number but
  // cannot be converted counts as 0 instead.
  const qint64 paid = amount ? TypedMoney::fromUnits(*amount).value_or(0) : receipt.itemsTotal;
  receipt.date = receiptDate(sale, now);

  const QString remarks = textOf(sale, "remarks");
  // Words are searched in this lower-cased copy, but the markers are upper-case and must be looked
  // up in remarks as written.
  const QString lowerRemarks = remarks.toLower();
  // Holds the receipt by reference, so the items must be filled in before it is called.
  const auto anyItem = [&receipt](std::initializer_list<const char*> words) {
    return std::any_of(receipt.items.cbegin(), receipt.items.cend(),
                       [words](const Item& item) { return containsAny(item.kindName, words); });
  };
  const QString type = textOf(sale, "type").toLower();
  receipt.expense = type == u"expense";
  // A balance clearance names the advance taken earlier ("ADV_AMT:"); a deposit names
  // the advance it is ("ADV_PAID:").
  receipt.balancePayment = !receipt.expense && (anyItem({"balance", "clearance", "final"}) ||
                                                containsAny(lowerRemarks, {"balance", "final"}) ||
                                                SaleAdvanceMarkers::holdsEarlierAdvance(remarks));
  // Balance wins over advance, so at most one of the two flags is set, and neither for an expense.
  // Remarks such as "final balance after advance" make a balance payment.
  receipt.advancePayment = !receipt.expense && !receipt.balancePayment &&
                           (SaleAdvanceMarkers::holdsAdvance(remarks) || lowerRemarks.contains(u"advance") ||
                            anyItem({"advance"}));
  receipt.markers = SaleAdvanceMarkers::read(remarks);
  // A deposit whose remarks name no amount, or zero, is itself the advance: the sale's own amount
  // and the receipt's date take the place of the "0" and "N/A" defaults.
  if (receipt.advancePayment && (receipt.markers.advanceAmount == u"0" || receipt.markers.advanceAmount == u"0.0")) {
    // This is the raw stored value and hides the minor units of the same name outside the block,
    // because the marker's amount is kept as text.
    const Json& paid = json_values::member(sale, "amount");
    receipt.markers.advanceAmount = paid.is_null() ? QStringLiteral("0") : json_values::textForm(paid);
    receipt.markers.advanceDate = receipt.dateText();
  }

  receipt.staffName = staffOf(sale, showStaff);
  receipt.titleKey = titleOf(receipt, type, textOf(sale, "payment_method"));
  receipt.totals = SaleReceiptTotals::of(sale, receipt.itemsTotal, paid, receipt.expense);
  // Comes last, since the code carries the printed total, tax and date.
  receipt.qrContent = qrOf(receipt, sale, shop);
  return receipt;
}

// Returns a localization key, not the title itself. The expense test comes first, so an expense
// keeps its voucher title whatever the payment method.
QString SaleReceipt::titleOf(const SaleReceipt& receipt, const QString& type, const QString& paymentMethod) {
  if (receipt.expense) {
    return QStringLiteral("expense_voucher");
  }
  // Without the advance flag a prescription counts as a delivery, also when nothing marks it as a
  // balance payment.
  if (type == u"prescription") {
    return receipt.advancePayment ? QStringLiteral("advance_deposit_invoice")
                                  : QStringLiteral("final_delivery_invoice");
  }
  if (type == u"repairing") {
    return QStringLiteral("repairing_job_voucher");
  }
  // Trimmed and lower-cased, so " Cash " matches "cash". Other methods, and none at all, get the
  // general sale title.
  const QString method = paymentMethod.trimmed().toLower();
  return method == u"cash"   ? QStringLiteral("counter_cash_invoice")
         : method == u"card" ? QStringLiteral("counter_card_invoice")
         : method == u"bank" ? QStringLiteral("counter_bank_invoice")
                             : QStringLiteral("counter_sale_invoice");
}

std::optional<QString> SaleReceipt::qrOf(const SaleReceipt& receipt, const Json& sale,
                                         const ShopService::Details& shop) {
  if (receipt.expense) {
    return std::nullopt;
  }
  const TaxSettings& tax = TaxService::settings();
  // With "zatca" chosen but no tax number there is no code at all, as the WhatsApp branch asks for
  // its own type.
  if (tax.taxQrCodeType() == u"zatca" && !tax.taxNumber().isEmpty()) {
    const QString seller = shop.shopName.isEmpty() ? QStringLiteral("Zelvano Zoduza") : shop.shopName;
    // The total and the tax as printed. Nothing, with a warning that says why, for a
    // value too long for its record: the receipt then prints without the code.
    return ZatcaQrGenerator::generateQrBase64(receipt.date.toString(Qt::ISODateWithMs),
                                              ReceiptMoney::digits(receipt.totals.paid, false), seller,
                                              tax.taxNumber(), ReceiptMoney::digits(receipt.totals.tax.amount, false));
  }
  // The link needs a contact number; the shop name and the serial have fallbacks and do not
  // prevent it.
  if (tax.taxQrCodeType() == u"whatsapp" && !shop.shopContactNumber.isEmpty()) {
    return ReceiptQrCode::whatsAppLink(
        shop.shopContactNumber, shop.shopName.isEmpty() ? QStringLiteral("Shop") : shop.shopName, textOf(sale, "serial"));
  }
  return std::nullopt;
}

// The local day can differ from the stored one: 22:30 UTC on 1 March prints as 02/03 in a zone
// five hours ahead.
QString SaleReceipt::dateText() const { return date.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")); }
