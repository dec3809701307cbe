#pragma once

#include <QtGlobal>

#include "screens/customers/order/order_form_state.h"
#include "services/settings/tax_calculation_result.h"

// The money of an order as it is saved: whole totals, the discount, the tax and the
// balance, all from the texts typed.
struct OrderAmounts {
  qint64 total = 0;
  qint64 advance = 0;
  double discount = 0;
  TaxCalculationResult tax;
  // What is due after the discount, which the record keeps under "discount".
  qint64 afterDiscount = 0;
  qint64 balance = 0;

  static OrderAmounts of(const OrderFormState& state);
};
