#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// The money of a repair job as its receipt shows it: the total and the advance read
// leniently (the snake_case key, else its camelCase twin, else 0), and the balance
// still owed, never below 0. Repair jobs carry no tax and no discount.
struct RepairReceiptMoney {
  double total = 0;
  double advance = 0;
  double balance = 0;

  static RepairReceiptMoney of(const nlohmann::ordered_json& record);

  // An amount with two decimals, halves away from zero, a blank and the currency:
  // "500.00 PKR".
  static QString amount(double value, const QString& currency);
};
