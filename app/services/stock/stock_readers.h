#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// The lenient readers of the stock reports: none of them fails on a value of the wrong
// kind. Money is read as currency units and held in whole minor units (hundredths),
// halves away from zero.
class StockReaders {
 public:
  using Json = nlohmann::ordered_json;

  // A number truncated toward zero; a text parsed as a decimal number first. Anything that
  // does not read, is not finite or lies outside the 64-bit range gives 0.
  static qint64 _i(const Json& value);
  // A number as it is; a text parsed as a decimal number; 0 for anything else.
  static double _d(const Json& value);
  // Null stays nothing; anything else as `_d`.
  static std::optional<double> _dn(const Json& value);
  // The objects of an array, in order; anything else gives an empty list.
  static std::vector<Json> _l(const Json& value);
  // An object as it is; anything else gives an empty object.
  static Json _m(const Json& value);

  // `_d` of the value in minor units; 0 beyond what 64 bits hold.
  static qint64 money(const Json& value);
  // `_dn` of the value in minor units.
  static std::optional<qint64> moneyOrNone(const Json& value);
  // Currency units in minor units, halves away from zero; 0 when not finite or too large.
  static qint64 minorUnits(double units);
  // The value's text ("12" for the number 12); `absent` for a missing or null value.
  static QString text(const Json& value, const QString& absent);
  // Only the boolean true is true.
  static bool flag(const Json& value);
  // An ISO-8601 date or date-time text in local time; nothing when it does not parse.
  static std::optional<QDateTime> dateTime(const Json& value);
  // The member `key` of an object, null when absent or when `object` is no object.
  static const Json& at(const Json& object, const char* key);
};
