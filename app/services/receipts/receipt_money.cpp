/*
 * Works out a receipt's figures from its JSON record and writes amounts as text. Amounts become
 * whole minor units as they are read, so sums and differences are exact; only the discount's
 * percentage is a fraction. The order of the steps matters: the discount gives the payable amount,
 * the tax is based on that, the net total adds what tax comes on top, and the balance takes off
 * the advance.
 */
#include "services/receipts/receipt_money.h"

#include <algorithm>
#include <optional>

#include "core/json_values.h"
#include "core/order_discount.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "l10n/typed_money.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

std::optional<qint64> minorUnits(const Json& record, const char* key) {
  const std::optional<double> units = json_values::number(json_values::member(record, key));
  return units ? TypedMoney::fromUnits(*units) : std::nullopt;
}

// A 0 under the snake_case key is a value and stands; the camelCase key counts only when the first
// gives no usable number.
qint64 firstMinorUnits(const Json& record, const char* snake, const char* camel) {
  return minorUnits(record, snake).value_or(ReceiptMoney::minorUnitsAt(record, camel));
}

// "10%", "8.25%", "7.69%": the percentage with the decimals it has, up to two, kept left
// to right inside Arabic text.
QString percentText(double percent, int decimals) {
  return l10n::leftToRight(NumberPattern(QLocale::c(), 0, decimals).format(percent) + u'%');
}

}  // namespace

qint64 ReceiptMoney::minorUnitsAt(const Json& record, const char* key) { return minorUnits(record, key).value_or(0); }

qint64 ReceiptMoney::minorUnitsOf(double units) { return TypedMoney::fromUnits(units).value_or(0); }

// Reads the shop's tax settings at each call, so the result can depend on them as well as on the
// record.
ReceiptMoney ReceiptMoney::of(const Json& record) {
  const TaxSettings::Values& shop = TaxService::settings().values();
  ReceiptMoney money;
  const qint64 total = firstMinorUnits(record, "total_amount", "totalAmount");
  const qint64 payable = dueAfterDiscount(minorUnits(record, "discount"), total);
  money.subtotal = total;
  money.discount = total - payable;
  // With 1800 payable of 1950 the discount is 150, or 7.69%. The check on the total also prevents
  // a division by zero.
  money.discountPercent = total > 0 && money.discount > 0 ? double(money.discount) / double(total) * 100 : 0;

  // Orders keep the tax they were charged; repair jobs and older orders keep none.
  if (json_values::member(record, "tax_amount").is_null() && json_values::member(record, "tax_rate").is_null()) {
    money.tax = ReceiptTax::insideAmount(payable, shop);
  } else {
    // Either tax key is enough to get here, even with a value of 0; the one that is absent counts
    // 0.
    money.tax = ReceiptTax::kept(ReceiptMoney::minorUnitsAt(record, "tax_amount"),
                                 json_values::number(json_values::member(record, "tax_rate")).value_or(0),
                                 ReceiptMoney::minorUnitsAt(record, "subtotal"), payable, shop);
  }
  money.netTotal = payable + money.tax.added();
  money.advance = firstMinorUnits(record, "advance_amount", "advanceAmount");
  // An advance above the net total leaves a balance of 0, not a negative one.
  money.balance = std::max<qint64>(money.netTotal - money.advance, 0);
  return money;
}

// Leaves out any discount or tax figures the record holds, so its net total can differ from that
// of of().
ReceiptMoney ReceiptMoney::ofRepair(const Json& record) {
  const qint64 total = firstMinorUnits(record, "total_amount", "totalAmount");
  const qint64 advance = firstMinorUnits(record, "advance_amount", "advanceAmount");
  return {.subtotal = total,
          .discount = 0,
          .discountPercent = 0,
          .tax = {},
          .netTotal = total,
          .advance = advance,
          .balance = std::max<qint64>(total - advance, 0)};
}

QString ReceiptMoney::discountLabel() const {
  const QString label = l10n::text("discount");
  return discountPercent > 0 ? label + QStringLiteral(" (") + percentText(discountPercent, 2) + u')' : label;
}

QString ReceiptMoney::digits(qint64 minorUnits, bool grouped) {
  // Written from the minor units themselves, so no locale brings its own digits or
  // separators.
  const quint64 magnitude = minorUnits < 0 ? 0 - quint64(minorUnits) : quint64(minorUnits);
  // The magnitude is unsigned because the lowest qint64 has no positive counterpart. With the sign
  // written apart, -5 keeps its minus and gives "-0.05".
  const QString whole = QString::number(magnitude / 100);
  QString text = minorUnits < 0 ? QStringLiteral("-") : QString();
  for (qsizetype i = 0; i < whole.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: in "1500" before the 5,
    // with three left.
    if (grouped && i > 0 && (whole.size() - i) % 3 == 0) {
      text += u',';
    }
    text += whole.at(i);
  }
  return text + u'.' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString ReceiptMoney::amount(qint64 minorUnits, const QString& currency) {
  return digits(minorUnits, false) + u' ' + currency;
}

QString ReceiptMoney::printed(qint64 minorUnits, const QString& currency) {
  return digits(minorUnits, true) + u' ' + currency;
}
