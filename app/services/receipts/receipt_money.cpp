#include "services/receipts/receipt_money.h"

#include <algorithm>
#include <cmath>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

double numberOr(const Json& record, const char* key, double absent) {
  return json_values::number(json_values::member(record, key)).value_or(absent);
}

double firstNumber(const Json& record, const char* snake, const char* camel) {
  const std::optional<double> value = json_values::number(json_values::member(record, snake));
  return value ? *value : numberOr(record, camel, 0);
}

// "10%", "8.25%", "7.69%": the percentage with the decimals it has, up to two, kept left
// to right inside Arabic text.
QString percentText(double percent) {
  return l10n::leftToRight(NumberPattern(QLocale::c(), 0, 2).format(percent) + u'%');
}

}  // namespace

ReceiptMoney ReceiptMoney::ofOrder(const Json& record) {
  const TaxSettings& tax = TaxService::settings();
  const bool taxOn = tax.isTaxEnabled() && tax.taxPercentage() > 0;
  ReceiptMoney money;
  const double total = numberOr(record, "total_amount", 0);
  // "discount" holds what is payable after the discount, not the discount itself.
  double net = numberOr(record, "discount", total);
  net = net > 0 ? net : total;
  const bool discounted = net > 0 && net < total;
  money.discount = discounted ? total - net : 0;
  money.discountPercent = total > 0 && money.discount > 0 ? money.discount / total * 100 : 0;
  const double payable = discounted ? net : total;

  const double storedSubtotal = numberOr(record, "subtotal", 0);
  const double storedTax = numberOr(record, "tax_amount", 0);
  if (storedTax > 0 || storedSubtotal > 0) {
    // The order kept its own tax: the shop's settings only fill what it left out.
    const double storedRate = numberOr(record, "tax_rate", 0);
    money.taxRate = storedRate > 0 ? storedRate : (tax.isTaxEnabled() ? tax.taxPercentage() : 0);
    money.taxAmount = storedTax;
    money.netTotal = payable + (tax.isTaxInclusive() ? 0 : storedTax);
  } else if (taxOn) {
    const TaxCalculationResult taxed = TaxService::calculate(total, money.discount);
    money.taxAmount = taxed.taxAmount;
    money.netTotal = taxed.total;
    money.taxRate = taxed.taxRate;
  } else {
    money.netTotal = payable;
  }
  money.showsTax = money.taxAmount > 0 || (tax.isTaxEnabled() && money.taxRate > 0);
  // The lines printed add up to the net (subtotal - discount + tax), whether the stored
  // subtotal had the discount or an included tax taken off or not.
  money.subtotal = std::round((money.netTotal + money.discount - money.taxAmount) * 100) / 100;
  money.advance = numberOr(record, "advance_amount", 0);
  money.balance = std::max(money.netTotal - money.advance, 0.0);
  return money;
}

ReceiptMoney ReceiptMoney::ofRepair(const Json& record) {
  const double total = firstNumber(record, "total_amount", "totalAmount");
  const double advance = firstNumber(record, "advance_amount", "advanceAmount");
  return {.subtotal = total, .netTotal = total, .advance = advance, .balance = std::max(total - advance, 0.0)};
}

QString ReceiptMoney::discountLabel() const {
  const QString label = l10n::text("discount");
  return discountPercent > 0 ? label + QStringLiteral(" (") + percentText(discountPercent) + u')' : label;
}

QString ReceiptMoney::taxLabel() const {
  const QString label = TaxService::settings().taxLabel().trimmed();
  return (label.isEmpty() ? QStringLiteral("VAT") : label) + QStringLiteral(" (") + percentText(taxRate) +
         QStringLiteral("):");
}

QString ReceiptMoney::amount(double value, const QString& currency) {
  const double cents = std::round(value * 100);  // std::round rounds halves away from zero
  return QString::number(cents / 100, 'f', 2) + u' ' + currency;
}
