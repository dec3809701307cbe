/*
 * Turns the typed total, advance and discount into the figures of an order, counted in whole minor
 * units so that sums stay exact. One field that cannot be read voids the whole result. The
 * discount is settled first, because the tax calculation takes it, and the balance comes last,
 * from the taxed total.
 */
#include "screens/customers/order/order_amounts.h"

#include <algorithm>
#include <cmath>

#include "l10n/typed_money.h"
#include "services/settings/tax_service.h"

namespace {

// A field's amount: 0 when empty, nothing when it is no amount of 0 or more.
std::optional<qint64> fieldAmount(const QString& text) {
  if (text.trimmed().isEmpty()) {
    return 0;
  }
  const std::optional<qint64> amount = TypedMoney::read(text);
  return amount && *amount >= 0 ? amount : std::nullopt;
}

// `hundredthsOfPercent` of `total`, halves away from zero; no more than the total.
qint64 share(qint64 total, qint64 hundredthsOfPercent) {
  const qint64 capped = std::min<qint64>(hundredthsOfPercent, 100 * 100);
  // Adding 5000 before the division rounds to the nearest unit: 12.5% is 1250, so (19999 * 1250 +
  // 5000) / 10000 gives 2500.
  return (total * capped + 5000) / 10000;
}

}  // namespace

TaxSettings::Values OrderAmounts::taxSettings(const OrderFormState& state) {
  TaxSettings::Values values = TaxService::settings().values();
  if (state._savedTax) {
    // A saved rate of 0 turns tax off even when the shop now charges it; the label stays the
    // shop's.
    values.isTaxEnabled = state._savedTax->rate > 0;
    values.taxPercentage = state._savedTax->rate;
    values.isTaxInclusive = state._savedTax->inclusive;
  }
  return values;
}

std::optional<OrderAmounts> OrderAmounts::of(const OrderFormState& state) {
  const std::optional<qint64> total = fieldAmount(state._totalController);
  const std::optional<qint64> advance = fieldAmount(state._advanceController);
  const std::optional<qint64> discount = fieldAmount(state._discountController);
  if (!total || !advance || !discount) {
    return std::nullopt;
  }
  OrderAmounts amounts;
  amounts.total = *total;
  amounts.advance = *advance;
  if (*total > 0 && *discount > 0) {
    amounts.discount = state._isPercentDiscount ? share(*total, *discount) : *discount;
  }
  amounts.tax =
      TaxService::calculate(taxSettings(state), TypedMoney::units(amounts.total), TypedMoney::units(amounts.discount));
  amounts.afterDiscount = std::max<qint64>(amounts.total - amounts.discount, 0);
  const qint64 taxedTotal = std::llround(amounts.tax.total * 100.0);
  // An advance above the taxed total leaves a balance of 0, not a negative one.
  amounts.balance = std::clamp<qint64>(taxedTotal - amounts.advance, 0, TypedMoney::kMostMinorUnits);
  return amounts;
}
