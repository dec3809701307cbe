#pragma once

#include <optional>

#include <QString>

// The eye's sphere and cylinder as the lens picker suggests by them: a power is used
// when its text reads as a number other than zero; "0.00", an empty or unreadable text
// imposes nothing.
struct LensPowers {
  std::optional<double> sph{};
  std::optional<double> cyl{};

  static LensPowers of(const QString& targetSph, const QString& targetCyl);
  // A power written with an optional sign; nothing when the text is no number.
  static std::optional<double> parse(const QString& text);

  bool anyUsed() const { return sph || cyl; }
  // Whether a lens of these read powers equals every used power, as numbers.
  bool matches(const std::optional<double>& lensSph, const std::optional<double>& lensCyl) const;
};
