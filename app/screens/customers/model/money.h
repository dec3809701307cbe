#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// Amounts of glasses pairs as stored and as typed into input fields.
class Money {
 public:
  // A number as it is; a text with its thousands commas dropped ("1,500" is 1500); 0 for
  // anything that does not read as a number, absent included.
  static double parse(const nlohmann::ordered_json& value);
  // As parse, but nothing for an absent value or one that does not read.
  static std::optional<double> tryParse(const nlohmann::ordered_json& value);
  // As tryParse, in minor units; nothing also for an amount beyond what a field takes.
  static std::optional<qint64> minorUnits(const nlohmann::ordered_json& value);
  // An amount as a record stores it, in currency units: a whole number when it is whole.
  static nlohmann::ordered_json stored(qint64 minorUnits);
  // A whole amount without decimals ("1500"), any other with two ("12.50"); no
  // thousands separators.
  static QString fmt(double amount);
};
