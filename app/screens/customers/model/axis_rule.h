#pragma once

#include <optional>

#include <QString>

// The rule of the axis field, checked when the order is saved.
class AxisRule {
 public:
  // Nothing when the text is empty or a whole number from 0 to 180 (blanks around it,
  // a sign and "0x" hexadecimal allowed); "Limit 180" otherwise.
  static std::optional<QString> validate(const QString& text);
};
