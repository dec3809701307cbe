#include "screens/customers/order/order_amounts.h"

#include <algorithm>
#include <cmath>

#include "screens/customers/order/order_totals.h"
#include "screens/customers/order/typed_amount.h"
#include "services/settings/tax_service.h"

OrderAmounts OrderAmounts::of(const OrderFormState& state) {
  const auto whole = [](const QString& text) { return static_cast<qint64>(std::trunc(TypedAmount::orZero(text))); };
  OrderAmounts amounts;
  amounts.total = whole(state._totalController);
  amounts.advance = whole(state._advanceController);
  amounts.discount = OrderTotals::discountAmount(static_cast<double>(amounts.total),
                                                 TypedAmount::orZero(state._discountController),
                                                 state._isPercentDiscount);
  amounts.tax = TaxService::calculate(static_cast<double>(amounts.total), amounts.discount);
  amounts.afterDiscount = std::llround(std::max(static_cast<double>(amounts.total) - amounts.discount, 0.0));
  amounts.balance = OrderTotals::balance(static_cast<double>(amounts.total), amounts.discount, amounts.advance);
  return amounts;
}
