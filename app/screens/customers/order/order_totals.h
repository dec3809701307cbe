#pragma once

#include "screens/customers/order/order_form_state.h"

// The money of an order form kept in step: the balance and discount percentage from the
// amounts typed, and the pair price and total from the inventory items chosen.
class OrderTotals {
 public:
  static constexpr qint64 kLargestBalance = 999'999'999;

  // The discount as an amount: the percentage of the total in percent mode; 0 unless
  // both the discount and the total are above 0.
  static double discountAmount(double total, double discount, bool percent);
  // The taxed total of `total` less `discount`, rounded to whole units, less `advance`,
  // kept within 0 and kLargestBalance.
  static qint64 balance(double total, double discountAmount, qint64 advance);

  // Balance and discount percentage from the total, discount and advance texts.
  static void _calculateBalance(OrderFormState& state);
  // The pair price (unless typed) and, for a single pair, the total from the inventory
  // prices of the chosen items; then the balance.
  static void _updateTotalFromInventory(OrderFormState& state);
  // The inventory prices of the chosen frame and lenses; typed items count 0.
  static double _selectionPrice(const OrderFormState& state);
};
