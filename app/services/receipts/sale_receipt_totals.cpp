#include "services/receipts/sale_receipt_totals.h"

#include <algorithm>

#include "core/json_values.h"
#include "services/receipts/receipt_money.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

SaleReceiptTotals SaleReceiptTotals::of(const Json& sale, qint64 itemsTotal, qint64 paid, bool expense) {
  SaleReceiptTotals totals;
  totals.paid = paid;
  if (expense) {
    totals.gross = paid;
    return totals;
  }
  const TaxSettings::Values& shop = TaxService::settings().values();
  const qint64 storedDiscount = std::max<qint64>(ReceiptMoney::minorUnitsAt(sale, "discount"), 0);
  const Json& ownRate = json_values::member(sale, "tax_rate");
  if (ownRate.is_null() && json_values::member(sale, "tax_amount").is_null()) {
    totals.tax = ReceiptTax::insideAmount(paid, shop);
  } else {
    const qint64 storedGross = ReceiptMoney::minorUnitsAt(sale, "gross_amount");
    totals.tax =
        ReceiptTax::kept(ReceiptMoney::minorUnitsAt(sale, "tax_amount"), json_values::number(ownRate).value_or(0),
                         ReceiptMoney::minorUnitsAt(sale, "subtotal"),
                         (storedGross > 0 ? storedGross : itemsTotal) - storedDiscount, shop);
  }
  // What was paid and the tax stand as charged; the discount is what the printed bill
  // less them leaves, which is the stored one wherever the sale's figures agree.
  const qint64 beforeTax = paid - totals.tax.added();
  totals.gross = itemsTotal > 0 ? itemsTotal : beforeTax + storedDiscount;
  totals.discount = totals.gross - beforeTax;
  if (totals.discount < 0) {
    totals.gross = beforeTax;
    totals.discount = 0;
  }
  return totals;
}
