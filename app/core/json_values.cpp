/*
 * Reads loosely typed JSON fields into Qt types without throwing on a wrong type. `member` and
 * `firstPresent` find a field and give a null value when there is none, which the readers then
 * treat as absent. Strings that should hold numbers go through `decimalText` and
 * `wholeNumberText`, so the lenient and strict readers accept the same texts and differ in what
 * they return when a value does not read.
 */
#include "core/json_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace json_values {

using Json = nlohmann::ordered_json;

std::string text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json& member(const Json& object, const char* name) {
  // Static because a reference to it is returned. A reference to a found member lives only as long
  // as `object` does.
  static const Json absent;
  if (!object.is_object()) {
    return absent;
  }
  const auto found = object.find(name);
  return found == object.end() ? absent : *found;
}

std::optional<QString> scalarText(const Json& value) {
  if (value.is_string()) {
    return QString::fromStdString(value.get<std::string>());
  }
  if (value.is_number()) {
    return QString::fromStdString(value.dump());
  }
  return std::nullopt;
}

QString textForm(const Json& value) {
  return value.is_string() ? QString::fromStdString(value.get_ref<const std::string&>())
                           : QString::fromStdString(text(value));
}

const Json& firstPresent(const Json& object, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const Json& value = member(object, name);
    // Only null is passed over: with "shop_name" null and "shopName" "A" the result is "A", but an
    // empty "shop_name" is present and wins.
    if (!value.is_null()) {
      return value;
    }
  }
  static const Json absent;
  return absent;
}

bool isTruthy(const Json& value) {
  if (value.is_number()) {
    return value.get<double>() == 1.0;
  }
  // A JSON flag arrives here too, as its text "true" or "false". Blanks are not trimmed, so " true
  // " is false.
  const QString lowered = textForm(value).toLower();
  return lowered == QStringLiteral("true") || lowered == QStringLiteral("1");
}

std::optional<double> number(const Json& value) {
  if (value.is_string()) {
    return decimalText(textForm(value));
  }
  if (!value.is_number()) {
    return std::nullopt;
  }
  const double result = value.get<double>();
  return std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
}

std::optional<QString> optionalText(const Json& value) {
  return value.is_null() ? std::nullopt : std::optional<QString>(textForm(value));
}

// Null is caught first because `textForm` would give the word "null".
QString textOrEmpty(const Json& value) { return value.is_null() ? QString() : textForm(value); }

QString textOf(const Json& object, const char* name) { return textOrEmpty(member(object, name)); }

QString textOr(const Json& object, const char* name, const QString& fallback) {
  return optionalText(member(object, name)).value_or(fallback);
}

std::optional<qint64> strictWholeNumber(const Json& value) {
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // 2^63 is the first real above the qint64 range, and casting a real outside that range is
    // undefined.
    if (!std::isfinite(real) || std::trunc(real) != real || std::abs(real) >= 0x1p63) {
      return std::nullopt;
    }
    return static_cast<qint64>(real);
  }
  // Must come before the plain integer read, which would wrap a larger unsigned value into a
  // negative one.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
    return std::nullopt;
  }
  if (value.is_number()) {
    return value.get<qint64>();
  }
  return value.is_string() ? wholeNumberText(textForm(value)) : std::nullopt;
}

qint64 wholeNumber(const Json& value) {
  constexpr qint64 kMost = std::numeric_limits<qint64>::max();
  // Unsigned is asked first because `is_number_integer` is also true for unsigned values. Those
  // too large for qint64 stop at its maximum.
  if (value.is_number_unsigned()) {
    const auto whole = value.get<std::uint64_t>();
    return whole > static_cast<std::uint64_t>(kMost) ? kMost : static_cast<qint64>(whole);
  }
  if (value.is_number_integer()) {
    return value.get<qint64>();
  }
  if (value.is_number_float()) {
    // Truncated toward zero; reals past the 64-bit range stop at its ends.
    const double real = std::trunc(value.get<double>());
    if (std::isnan(real)) {
      return 0;
    }
    if (real >= 0x1p63) {
      return kMost;
    }
    return real <= -0x1p63 ? std::numeric_limits<qint64>::min() : static_cast<qint64>(real);
  }
  return value.is_string() ? wholeNumberText(textForm(value)).value_or(0) : 0;
}

std::optional<double> decimalText(const QString& text) {
  bool parsed = false;
  const double result = text.toDouble(&parsed);
  return parsed && std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
}

// For example " -0x1F " is trimmed, gives up its sign and then its prefix, and leaves "1F" in base
// 16: magnitude 31, result -31.
std::optional<qint64> wholeNumberText(const QString& text) {
  QStringView rest = QStringView(text).trimmed();
  bool negative = false;
  if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
    negative = rest.front() == QLatin1Char('-');
    rest = rest.mid(1);
  }
  int base = 10;
  // A bare "0x" stays in base 10 and is then refused at the "x".
  if (rest.size() > 2 && rest[0] == QLatin1Char('0') && (rest[1] == QLatin1Char('x') || rest[1] == QLatin1Char('X'))) {
    base = 16;
    rest = rest.mid(2);
  }
  // Only ASCII digits: Qt's own parsing would also take other scripts' digits and blanks.
  const auto isDigit = [base](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
  };
  // The empty check is needed because `all_of` accepts an empty range, as a lone sign leaves. A
  // second sign is refused as a non-digit.
  if (rest.isEmpty() || !std::all_of(rest.begin(), rest.end(), isDigit)) {
    return std::nullopt;
  }
  bool parsed = false;
  const qulonglong magnitude = rest.toULongLong(&parsed, base);
  // The negative side reaches one further: 9223372036854775808 is accepted only with a minus sign.
  const qulonglong limit = static_cast<qulonglong>(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
  if (!parsed || magnitude > limit) {
    return std::nullopt;
  }
  // Unsigned to signed wraps by definition, which gives the most negative value too.
  return negative ? static_cast<qint64>(0ULL - magnitude) : static_cast<qint64>(magnitude);
}

}  // namespace json_values
