#pragma once

// The amounts of one total, each in currency units and exact to the minor unit.
struct TaxCalculationResult {
  // What is shown and stored as the subtotal: the taxable base when tax is added on top,
  // the amount without the tax when prices include it, and the amount before the
  // discount when no tax applies.
  double subtotal = 0;
  double taxAmount = 0;
  // What the customer pays.
  double total = 0;
  // The percentage applied; 0 when no tax applies.
  double taxRate = 0;
};
