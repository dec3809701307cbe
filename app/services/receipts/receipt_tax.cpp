/*
 * Works out the tax a receipt shows, either from inside a total or from a tax the record kept, and
 * words its line.
 */
#include "services/receipts/receipt_tax.h"

#include <cstdlib>

#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "services/settings/tax_rate_text.h"
#include "services/settings/tax_service.h"

ReceiptTax ReceiptTax::insideAmount(qint64 amount, const TaxSettings::Values& shop) {
  // Written as "not above zero" so that a rate that is not a number also gives no tax.
  if (!shop.isTaxEnabled || !(shop.taxPercentage > 0) || !shop.isTaxInclusive || amount <= 0) {
    return {};
  }
  const TaxCalculationResult inside = TaxService::calculate(shop, TypedMoney::units(amount), 0);
  return {TypedMoney::fromUnits(inside.taxAmount).value_or(0), shop.taxPercentage, true};
}

ReceiptTax ReceiptTax::kept(qint64 tax, double rate, qint64 taxableBase, qint64 dueBeforeTax,
                            const TaxSettings::Values& shop) {
  if (tax <= 0) {
    return {};
  }
  bool included = shop.isTaxInclusive;
  // With a base of 10000 and a tax of 1500, 10000 due before tax is 0 from on top, and 11500 is 0
  // from inside. At 10750 both are 750 away, and the shop's setting decides.
  if (taxableBase > 0) {
    // Added on top, the base is what was due before tax; inside, the base and the tax are.
    const qint64 onTop = std::llabs(dueBeforeTax - taxableBase);
    const qint64 inside = std::llabs(dueBeforeTax - taxableBase - tax);
    included = onTop == inside ? shop.isTaxInclusive : inside < onTop;
  }
  // The shop's present rate stands in only when the record has none and tax is switched on.
  return {tax, rate > 0 ? rate : (shop.isTaxEnabled ? shop.taxPercentage : 0), included};
}

QString ReceiptTax::label() const {
  const QString labelled = TaxRateText::labelled(TaxService::settings().taxLabel(), rate);
  return included ? l10n::text("tax_included_label", {labelled}) : labelled;
}

QString ReceiptTax::value(const QString& amountText) const {
  return included ? amountText : QStringLiteral("+ ") + amountText;
}
