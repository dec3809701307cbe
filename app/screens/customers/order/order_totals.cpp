/*
 * Works out the money texts of the form state. The chosen items give a sum in currency units,
 * _totalText() turns it into the total's text, and _calculateBalance() reads that text back
 * through OrderAmounts, so the total must be written before the balance.
 */
#include "screens/customers/order/order_totals.h"

#include "l10n/typed_money.h"
#include "screens/customers/model/money.h"
#include "screens/customers/order/order_amounts.h"

void OrderTotals::_calculateBalance(OrderFormState& state) {
  const std::optional<OrderAmounts> amounts = OrderAmounts::of(state);
  if (!amounts) {
    state._balanceController.clear();
    state._discountPercent = 0;
    return;
  }
  state._balanceController = TypedMoney::fieldText(amounts->balance);
  // A discount of 500 on a total of 2000 gives 25; a total of 0 gives 0 instead of a division by
  // zero.
  state._discountPercent =
      amounts->total > 0 ? static_cast<double>(amounts->discount) / static_cast<double>(amounts->total) * 100 : 0;
}

void OrderTotals::_updateTotalFromInventory(OrderFormState& state) {
  const double sum = _selectionPrice(state);
  if (!state._pairPriceEdited) {
    // Without a priced item the field goes empty rather than showing a zero.
    state._pairPriceController = sum > 0 ? Money::fmt(sum) : QString();
  }
  if (state._pairListMode()) {
    return;  // the total follows the pairs
  }
  state._totalController = _totalText(sum);
  _calculateBalance(state);
}

QString OrderTotals::_totalText(double sum) {
  const std::optional<qint64> total = TypedMoney::fromUnits(sum);
  return total ? TypedMoney::fieldText(*total) : QString();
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
