/*
 * Checks typed PINs and limits and reads stored policy values for display. Both parsers trim first
 * and return nothing for a text they refuse.
 */
#include "screens/audit/widgets/staff_policy_input.h"

#include <QRegularExpression>

#include "core/json_values.h"

std::optional<QString> StaffPolicyInput::pin(const QString& typed) {
  // The whole text must match: " 0412 " gives "0412", while "123" and "12a4" are refused.
  static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4,8}")));
  const QString pin = typed.trimmed();
  return digits.match(pin).hasMatch() ? std::optional(pin) : std::nullopt;
}

std::optional<StaffPolicyInput::Json> StaffPolicyInput::limit(const QString& typed, bool percentage) {
  // Fifteen digits always fit a 64-bit integer; a longer whole number matches neither pattern and
  // is refused.
  static const QRegularExpression whole(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,15}")));
  // Accepts "2.5", ".5" and "5.", but not a lone point or a comma.
  static const QRegularExpression decimal(
      QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*\\.[0-9]+|[0-9]+\\.[0-9]*")));
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    return Json();
  }
  Json value;
  if (whole.match(text).hasMatch()) {
    value = text.toLongLong();
  } else if (decimal.match(text).hasMatch()) {
    value = text.toDouble();
  } else {
    return std::nullopt;
  }
  // Exactly 100 passes, 100.5 does not.
  if (percentage && value.get<double>() > 100) {
    return std::nullopt;
  }
  return value;
}

// The text "1" is not on.
bool StaffPolicyInput::isOn(const Json& flag) { return flag == Json(1) || flag == Json(true); }

QString StaffPolicyInput::limitText(const Json& value) {
  return value.is_null() ? QString() : json_values::textForm(value);
}
