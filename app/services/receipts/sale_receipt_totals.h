#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// The totals block of a sale receipt, in minor units. A sale that kept its own
// "tax_rate" is printed at that rate and with its own tax amount, so a receipt printed
// again later says what was charged then; only a sale without one follows the shop's
// current tax settings.
struct SaleReceiptTotals {
  qint64 gross = 0;  // the bill before the discount
  qint64 discount = 0;
  qint64 subtotal = 0;
  qint64 taxAmount = 0;
  double taxRate = 0;  // in percent
  bool showsTax = false;

  // `itemsTotal` is what the items add up to, `amount` what was paid (the items total
  // when the sale has no "amount"), both in minor units. Stored figures that do not read
  // as numbers count 0.
  static SaleReceiptTotals of(const nlohmann::ordered_json& sale, qint64 itemsTotal, qint64 amount);

  // No rows at all without a discount and without tax.
  bool isEmpty() const { return discount <= 0 && !showsTax; }
  // The shop's tax label and the rate as a whole number: "VAT (15%):".
  QString taxLabel() const;
};
