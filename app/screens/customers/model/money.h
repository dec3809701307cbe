#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// Amounts of glasses pairs as stored and as typed into input fields.
class Money {
 public:
  // A number as it is; a text with its thousands commas dropped ("1,500" is 1500); 0 for
  // anything that does not read as a number, absent included.
  static double parse(const nlohmann::ordered_json& value);
  // As parse, but nothing for an absent value or one that does not read.
  static std::optional<double> tryParse(const nlohmann::ordered_json& value);
  // A whole amount without decimals ("1500"), any other with two ("12.50"); no
  // thousands separators.
  static QString fmt(double amount);
};
