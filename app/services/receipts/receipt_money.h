#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "services/receipts/receipt_tax.h"

// The money a receipt shows, in minor units, read leniently from its record (an absent
// value or one that is not a number counts 0). "discount" holds what is payable after
// the discount (the net), not the discount itself. The lines always add up: subtotal
// less the discount, plus the tax when it is added on top, is the net total. A record
// that kept its own tax figures shows the tax it was charged; one without them was
// charged none on top, and in a shop whose prices include tax shows the tax inside its
// amount. What is still owed never drops below 0.
struct ReceiptMoney {
  qint64 subtotal = 0;  // the total before the discount
  qint64 discount = 0;  // the amount taken off; 0 without a discount
  double discountPercent = 0;
  ReceiptTax tax;
  qint64 netTotal = 0;  // what the customer pays in all
  qint64 advance = 0;
  qint64 balance = 0;

  // An order's or a repair job's printed figures (the total and advance under their
  // snake_case keys, else their camelCase twins).
  static ReceiptMoney of(const nlohmann::ordered_json& record);
  // A repair job's figures as its screen shows them: its total and advance, no tax.
  static ReceiptMoney ofRepair(const nlohmann::ordered_json& record);

  // "Discount (7.69%)": the percentage, with up to two decimals, only when there is one.
  QString discountLabel() const;

  // The amount under `key` in minor units; 0 when it is absent or not a number.
  static qint64 minorUnitsAt(const nlohmann::ordered_json& record, const char* key);
  // An amount in whole units as minor units; 0 when it is out of range.
  static qint64 minorUnitsOf(double units);

  // An amount with two decimals in Western digits and "." whatever the language, "-"
  // before a negative one; grouped by thousands with "," ("#,##0.00") when asked.
  static QString digits(qint64 minorUnits, bool grouped);
  // An amount with two decimals, a blank and the currency: "1500.00 PKR".
  static QString amount(qint64 minorUnits, const QString& currency);
  // As printed on paper, grouped by thousands with Western digits whatever the
  // language: "1,500.00 PKR".
  static QString printed(qint64 minorUnits, const QString& currency);
};
