#include "services/receipts/sale_receipt_totals.h"

#include "core/json_values.h"
#include "l10n/typed_money.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

qint64 minorUnitsOr0(const Json& sale, const char* key) {
  const std::optional<double> units = json_values::number(json_values::member(sale, key));
  return units ? TypedMoney::fromUnits(*units).value_or(0) : 0;
}

qint64 toMinor(double units) { return TypedMoney::fromUnits(units).value_or(0); }

}  // namespace

SaleReceiptTotals SaleReceiptTotals::of(const Json& sale, qint64 itemsTotal, qint64 amount) {
  SaleReceiptTotals totals;
  totals.discount = minorUnitsOr0(sale, "discount");
  const qint64 storedSubtotal = minorUnitsOr0(sale, "subtotal");
  const qint64 storedTax = minorUnitsOr0(sale, "tax_amount");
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
  totals.subtotal = keepsSubtotal ? storedSubtotal : toMinor(computed.subtotal);
  totals.taxAmount = storedTax > 0 ? storedTax : toMinor(computed.taxAmount);
  totals.taxRate = tax.taxPercentage;
  totals.showsTax = tax.isTaxEnabled;
  return totals;
}

QString SaleReceiptTotals::taxLabel() const {
  return TaxService::settings().taxLabel() + QStringLiteral(" (") + QString::number(qRound64(taxRate)) +
         QStringLiteral("%):");
}
