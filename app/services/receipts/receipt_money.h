#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// The money a receipt shows, read leniently from its record (an absent value or one that
// is not a number counts 0). An order has its discount, kept as the net amount payable
// under "discount", and its tax; a repair job has neither. What is still owed never
// drops below 0.
struct ReceiptMoney {
  // The first line of an order's money: with the discount taken off and the tax added,
  // the lines come to the net total.
  double subtotal = 0;
  double discount = 0;  // the amount taken off; 0 without a discount
  double discountPercent = 0;
  double taxRate = 0;  // in percent
  double taxAmount = 0;
  bool showsTax = false;
  double netTotal = 0;  // what the customer pays in all
  double advance = 0;
  double balance = 0;

  // A prescription order's figures: the tax stored with the order, or else the tax
  // under the shop's current settings.
  static ReceiptMoney ofOrder(const nlohmann::ordered_json& record);
  // A repair job's: its total (the snake_case key, else its camelCase twin) and advance.
  static ReceiptMoney ofRepair(const nlohmann::ordered_json& record);

  // "Discount (7.69%)": the percentage, with up to two decimals, only when there is one.
  QString discountLabel() const;
  // The shop's tax label ("VAT" when blank) and the rate: "VAT (8.25%):".
  QString taxLabel() const;

  // An amount with two decimals, halves away from zero, a blank and the currency:
  // "500.00 PKR".
  static QString amount(double value, const QString& currency);
};
