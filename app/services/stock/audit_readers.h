#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// How the financial audit reads its figures, stricter than the stock reports' readers:
// everything through its text form, where a missing or null value is "0".
class AuditReaders {
 public:
  // A decimal number in minor units; 0 for text that does not parse (true included).
  static qint64 money(const nlohmann::ordered_json& value);
  // A decimal number; 0 for text that does not parse.
  static double real(const nlohmann::ordered_json& value);
  // Whole digits, with a sign or as "0x" and hexadecimal digits; anything else gives 0,
  // a number with a fraction included (3.0 is written "3.0").
  static qint64 integer(const nlohmann::ordered_json& value);
  // The text form; `absent` for a missing or null value.
  static QString text(const nlohmann::ordered_json& value, const QString& absent);
};
