#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "services/receipts/receipt_tax.h"

// The totals block of a sale receipt, in minor units, worked out so that its lines add
// up to what was paid: the bill less the discount, plus the tax when it was added on
// top. A sale that kept its own tax prints that tax at its own rate, so a receipt
// printed again later says what was charged then; a sale without one (an advance, a
// balance, a repair's charges) was charged no tax on top, and in a shop whose prices
// include tax shows the tax inside what was paid. An expense has no tax at all.
struct SaleReceiptTotals {
  qint64 gross = 0;  // the bill before the discount
  qint64 discount = 0;
  ReceiptTax tax;
  qint64 paid = 0;

  // `itemsTotal` is what the printed items add up to, `paid` what was paid (the items
  // total when the sale has no "amount"), both in minor units. Stored figures that do
  // not read as numbers count 0.
  static SaleReceiptTotals of(const nlohmann::ordered_json& sale, qint64 itemsTotal, qint64 paid, bool expense);

  // The amount the tax was worked out on, printed only when the tax is added on top.
  qint64 subtotal() const { return gross - discount; }
  // No rows at all without a discount and without tax.
  bool isEmpty() const { return discount <= 0 && !tax.charged(); }
};
