/*
 * Reads the axis text as a whole number and accepts 0 to 180 inclusive, letting an empty text pass
 * unread.
 */
#include "screens/customers/model/axis_rule.h"

#include "core/json_values.h"

namespace {

constexpr qint64 kMostDegrees = 180;

}  // namespace

std::optional<QString> AxisRule::validate(const QString& text) {
  if (text.isEmpty()) {
    return std::nullopt;
  }
  const std::optional<qint64> degrees = json_values::wholeNumberText(text);
  // Text that is no number fails here too, so "abc" and "181" get the same message.
  if (degrees && *degrees >= 0 && *degrees <= kMostDegrees) {
    return std::nullopt;
  }
  return QStringLiteral("Limit 180");
}
