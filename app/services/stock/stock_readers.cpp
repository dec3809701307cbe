/*
 * Converts loosely typed JSON values into the numbers, texts, dates and lists of the stock
 * records. A caller picks a member with at() and hands it to a reader, which gives a fallback for
 * what it cannot use. The money readers build on _d and minorUnits.
 */
#include "services/stock/stock_readers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "screens/inventory/models/iso_date_time.h"

namespace {

using Json = StockReaders::Json;

// The 64-bit range, open at the top: 2^63 itself does not fit.
constexpr double kWholeLimit = 0x1p63;

// The range is checked before the cast, since casting a double that does not fit is undefined.
// -2.7 gives -2, while 2^63 and NaN give 0.
qint64 truncated(double real) {
  const double whole = std::trunc(real);
  return std::isfinite(whole) && whole >= -kWholeLimit && whole < kWholeLimit ? static_cast<qint64>(whole) : 0;
}

// The value's text as the readers parse it: null reads as the empty text.
QString parsedText(const Json& value) { return value.is_null() ? QString() : json_values::textForm(value); }

}  // namespace

qint64 StockReaders::_i(const Json& value) {
  // Integers skip the double path, which would lose digits above 2^53. is_number_integer() is also
  // true for unsigned values, hence the second test.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    return value.get<qint64>();
  }
  if (value.is_number_unsigned()) {
    const auto whole = value.get<std::uint64_t>();
    return whole > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? 0 : static_cast<qint64>(whole);
  }
  if (value.is_number_float()) {
    return truncated(value.get<double>());
  }
  return truncated(json_values::decimalText(parsedText(value)).value_or(0));
}

double StockReaders::_d(const Json& value) {
  if (value.is_number()) {
    return value.get<double>();
  }
  return json_values::decimalText(parsedText(value)).value_or(0);
}

std::optional<double> StockReaders::_dn(const Json& value) {
  return value.is_null() ? std::nullopt : std::optional<double>(_d(value));
}

// The objects are copied, so the list stays valid after the source is gone.
std::vector<Json> StockReaders::_l(const Json& value) {
  std::vector<Json> objects;
  if (value.is_array()) {
    for (const Json& element : value) {
      if (element.is_object()) {
        objects.push_back(element);
      }
    }
  }
  return objects;
}

Json StockReaders::_m(const Json& value) { return value.is_object() ? value : Json::object(); }

// 0.125 becomes 12.5 and then 13; -0.125 becomes -13.
qint64 StockReaders::minorUnits(double units) {
  // Halves away from zero, as std::round does.
  const double minor = std::round(units * 100.0);
  return std::isfinite(minor) && std::abs(minor) < kWholeLimit ? static_cast<qint64>(minor) : 0;
}

qint64 StockReaders::money(const Json& value) { return minorUnits(_d(value)); }

std::optional<qint64> StockReaders::moneyOrNone(const Json& value) {
  return value.is_null() ? std::nullopt : std::optional<qint64>(money(value));
}

QString StockReaders::text(const Json& value, const QString& absent) {
  return value.is_null() ? absent : json_values::textForm(value);
}

// The text "true" and the number 1 both read as false.
bool StockReaders::flag(const Json& value) { return value.is_boolean() && value.get<bool>(); }

std::optional<QDateTime> StockReaders::dateTime(const Json& value) {
  const std::optional<QDateTime> moment = IsoDateTime::parse(parsedText(value));
  return moment ? std::optional<QDateTime>(moment->toLocalTime()) : std::nullopt;
}

// The reference can point into the object, which must therefore outlive it.
const Json& StockReaders::at(const Json& object, const char* key) { return json_values::member(object, key); }
