#pragma once

#include "screens/customers/order/order_form_state.h"

class EyeDataControllers;

// Empties an order form for the next order: customer, amounts, fulfilment, the
// prescription and the pairs. The gender, payment type, dates, chosen vendor and lab
// cost stay as they were.
class OrderReset {
 public:
  static void apply(OrderFormState& state, EyeDataControllers& eyes);
};
