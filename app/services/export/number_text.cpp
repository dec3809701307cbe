/*
 * Picks fixed or exponent notation by magnitude and lets `std::to_chars` find the shortest digits.
 */
#include "services/export/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

QString NumberText::real(double value) {
  if (!std::isfinite(value)) {
    return {};
  }
  const double magnitude = std::abs(value);
  // Zero is named separately because it lies below 1e-6 and would otherwise get an exponent.
  const bool fixed = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
  std::array<char, 64> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                     fixed ? std::chars_format::fixed : std::chars_format::scientific);
  QString text = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
  // Exponent texts such as "1e+21" get no ".0".
  if (fixed && !text.contains(u'.')) {
    text += QStringLiteral(".0");
  }
  return text;
}
