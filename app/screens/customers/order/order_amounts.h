#pragma once

#include <optional>

#include <QtGlobal>

#include "screens/customers/order/order_form_state.h"
#include "services/settings/tax_calculation_result.h"
#include "services/settings/tax_settings.h"

// The money of an order as the form shows it and as it is saved, in minor units, from the
// texts typed: what the screen shows is what the record holds.
struct OrderAmounts {
  qint64 total = 0;
  qint64 advance = 0;
  // The discount as an amount: in percent mode that share of the total.
  qint64 discount = 0;
  TaxCalculationResult tax;
  // What is due after the discount, which the record keeps under "discount".
  qint64 afterDiscount = 0;
  qint64 balance = 0;

  // Nothing when the total, the discount or the advance is typed but is no amount a field
  // takes (TypedMoney), or is below 0; an empty field counts 0.
  static std::optional<OrderAmounts> of(const OrderFormState& state);
  // The tax the order is computed under: the shop's settings, with the rate an edited
  // order was saved at.
  static TaxSettings::Values taxSettings(const OrderFormState& state);
};
