#include "services/receipts/sale_receipt_totals.h"

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "services/receipts/receipt_money.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

SaleReceiptTotals SaleReceiptTotals::of(const Json& sale, qint64 itemsTotal, qint64 amount) {
  SaleReceiptTotals totals;
  totals.discount = ReceiptMoney::minorUnitsAt(sale, "discount");
  const qint64 storedSubtotal = ReceiptMoney::minorUnitsAt(sale, "subtotal");
  const qint64 storedTax = ReceiptMoney::minorUnitsAt(sale, "tax_amount");
  if (itemsTotal > 0) {
    totals.gross = itemsTotal;
  } else {
    totals.gross = storedSubtotal > amount ? storedSubtotal : amount + totals.discount;
  }
  const bool keepsSubtotal = storedSubtotal > 0 && (totals.discount == 0 || storedSubtotal < totals.gross);

  TaxSettings::Values tax = TaxService::settings().values();
  if (const Json& ownRate = json_values::member(sale, "tax_rate"); !ownRate.is_null()) {
    tax.taxPercentage = json_values::number(ownRate).value_or(0);
    tax.isTaxEnabled = tax.taxPercentage > 0;
  }
  const TaxCalculationResult computed =
      TaxService::calculate(tax, TypedMoney::units(totals.gross), TypedMoney::units(totals.discount));
  totals.subtotal = keepsSubtotal ? storedSubtotal : ReceiptMoney::minorUnitsOf(computed.subtotal);
  totals.taxAmount = storedTax > 0 ? storedTax : ReceiptMoney::minorUnitsOf(computed.taxAmount);
  totals.taxRate = tax.taxPercentage;
  totals.showsTax = tax.isTaxEnabled;
  return totals;
}

QString SaleReceiptTotals::taxLabel() const {
  return TaxService::settings().taxLabel() + QStringLiteral(" (") + QString::number(qRound64(taxRate)) +
         QStringLiteral("%):");
}
