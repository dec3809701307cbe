#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

// Numbers as a user types them into the inventory forms.
class TypedNumber {
 public:
  // A decimal in the user's language first, else with a point; group separators are not
  // taken, so "1,200" where the point is decimal is no number, nor is "$5".
  static std::optional<double> decimal(const QString& text);
  // Digits with an optional sign, blanks around allowed; "2.5" is no whole number.
  static std::optional<qint64> whole(const QString& text);
};
