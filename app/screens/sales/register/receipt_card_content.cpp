/*
 * Derives what the card shows from a stored sale, starting from the paper receipt's reading of it.
 * The steps build on one another: the balance payment decides whether the sale can be an advance,
 * the advance decides how missing marker values are filled, and both settle the title, the accent
 * and the label of the paid amount.
 */
#include "screens/sales/register/receipt_card_content.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "screens/sales/register/sales_row.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr QRgb kCounterPurple = 0xFF7C3AED;
constexpr QRgb kAdvanceBlue = 0xFF2563EB;
constexpr QRgb kDeliveryGreen = 0xFF059669;
constexpr QRgb kRepairOrange = 0xFFEA580C;

using json_values::textOf;

QString saleDateOf(const Json& sale) {
  const QString stored = json_values::textOrEmpty(json_values::firstPresent(sale, {"created_at", "date"}));
  return stored.isEmpty() ? QString() : SalesRow::localDay(stored);
}

}  // namespace

bool ReceiptCardContent::holdsMarkers(const QString& remarks) {
  return remarks.contains(u"| ADV_PAID:") || remarks.contains(u"| ADV_AMT:");
}

ReceiptCardContent ReceiptCardContent::of(const Json& sale, const QDateTime& now) {
  ReceiptCardContent card;
  // The shop details are left empty because the card reads the shop for its header itself.
  card.receipt = SaleReceipt::read(sale, ShopService::Details{}, true, now);
  card.saleDate = saleDateOf(sale);
  const QString remarks = textOf(sale, "remarks");
  const bool itemAdvance = std::any_of(card.receipt.items.cbegin(), card.receipt.items.cend(),
                                       [](const SaleReceipt::Item& item) { return item.kindName.contains(u"advance"); });
  // A balance payment is never an advance, whatever its remarks say. Otherwise one sign is enough:
  // "Advance for lenses" counts without any marker, through the lower-cased match.
  card.advancePayment = !card.receipt.balancePayment &&
                        (holdsMarkers(remarks) || remarks.toLower().contains(u"advance") || itemAdvance);
  if (holdsMarkers(remarks)) {
    card.markers = SaleAdvanceMarkers::read(remarks);
  } else {
    card.markers.remarks = remarks;
  }
  // The zero test compares text, so only "0" and "0.0" are replaced. An advance of 500 with such a
  // marker then shows the sale's own "amount", 500, under the sale's date.
  if (card.advancePayment && (card.markers.advanceAmount == u"0" || card.markers.advanceAmount == u"0.0")) {
    const Json& paid = json_values::member(sale, "amount");
    card.markers.advanceAmount = paid.is_null() ? QStringLiteral("0") : json_values::textForm(paid);
    card.markers.advanceDate = card.saleDate;
  }
  const QString type = textOf(sale, "type").toLower();
  card.isPrescription = type == u"prescription";
  card.showsFinalBalance = card.isPrescription && !card.advancePayment;
  card.titleKey = card.receipt.titleKey;
  card.accent = kCounterPurple;
  // A prescription replaces both the title and the accent, a repair only the accent; other sales
  // keep the paper's title and the purple.
  if (card.isPrescription) {
    card.titleKey = card.advancePayment ? QStringLiteral("advance_deposit_invoice")
                                        : QStringLiteral("final_delivery_invoice");
    card.accent = card.advancePayment ? kAdvanceBlue : kDeliveryGreen;
  } else if (type == u"repairing") {
    card.accent = kRepairOrange;
  }
  // The order matches the rule above: the balance payment is asked first, then the advance.
  card.paidLabelKey = card.receipt.balancePayment ? QStringLiteral("current_paid_balance")
                      : card.advancePayment       ? QStringLiteral("current_paid_advance")
                                                  : QStringLiteral("amount_paid");
  return card;
}
