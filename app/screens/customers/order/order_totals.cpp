#include "screens/customers/order/order_totals.h"

#include <algorithm>
#include <cmath>

#include "screens/customers/model/money.h"
#include "screens/customers/order/typed_amount.h"
#include "services/settings/tax_service.h"

double OrderTotals::discountAmount(double total, double discount, bool percent) {
  if (!(discount > 0 && total > 0)) {
    return 0;
  }
  return percent ? discount / 100 * total : discount;
}

qint64 OrderTotals::balance(double total, double discountAmount, qint64 advance) {
  const double taxed = TaxService::calculate(total, discountAmount).total;
  // std::llround rounds halves away from zero.
  return std::clamp<qint64>(std::llround(taxed) - advance, 0, kLargestBalance);
}

void OrderTotals::_calculateBalance(OrderFormState& state) {
  const double total = TypedAmount::orZero(state._totalController);
  const double amount =
      discountAmount(total, TypedAmount::orZero(state._discountController), state._isPercentDiscount);
  const auto advance = static_cast<qint64>(std::trunc(TypedAmount::orZero(state._advanceController)));
  state._balanceController = QString::number(balance(total, amount, advance));
  state._discountPercent = total > 0 && amount > 0 ? amount / total * 100 : 0;
}

void OrderTotals::_updateTotalFromInventory(OrderFormState& state) {
  const double sum = _selectionPrice(state);
  if (!state._pairPriceEdited) {
    state._pairPriceController = sum > 0 ? Money::fmt(sum) : QString();
  }
  if (state._pairListMode()) {
    return;  // the total follows the pairs
  }
  state._totalController = QString::number(static_cast<qint64>(std::trunc(sum)));
  _calculateBalance(state);
}

double OrderTotals::_selectionPrice(const OrderFormState& state) {
  double sum = 0;
  if (state._selectedFrame && !state._isCustomFrame) {
    sum += state._selectedFrame->selling_price;
  }
  if (state._selectedLensRight && !state._isCustomLensRight) {
    sum += state._selectedLensRight->price.value_or(0);
  }
  if (state._selectedLensLeft && !state._isCustomLensLeft) {
    sum += state._selectedLensLeft->price.value_or(0);
  }
  return sum;
}
