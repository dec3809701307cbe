#pragma once

#include "screens/customers/order/order_form_state.h"

// The money of an order form kept in step: the balance and discount percentage from the
// amounts typed, and the pair price and total from the inventory items chosen.
class OrderTotals {
 public:
  // Balance and discount percentage from the total, discount and advance texts (OrderAmounts);
  // no balance while one of them is no amount.
  static void _calculateBalance(OrderFormState& state);
  // The pair price (unless typed) and, for a single pair, the total from the inventory
  // prices of the chosen items; then the balance.
  static void _updateTotalFromInventory(OrderFormState& state);
  // A sum of prices (currency units) as the total field shows it; empty beyond what an
  // amount field takes.
  static QString _totalText(double sum);
  // The inventory prices of the chosen frame and lenses; typed items count 0.
  static double _selectionPrice(const OrderFormState& state);
};
