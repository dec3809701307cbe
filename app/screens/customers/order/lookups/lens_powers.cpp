/*
 * Reads power texts as numbers and compares them by value, so "-1.250" equals "-1.25". An unused
 * power accepts every lens, while a used one refuses a lens whose own power does not read.
 */
#include "screens/customers/order/lookups/lens_powers.h"

#include <cmath>

namespace {

std::optional<double> used(const QString& text) {
  const std::optional<double> value = LensPowers::parse(text);
  return value && *value != 0 ? value : std::nullopt;
}

bool meets(const std::optional<double>& wanted, const std::optional<double>& own) {
  return !wanted || (own && *own == *wanted);
}

}  // namespace

LensPowers LensPowers::of(const QString& targetSph, const QString& targetCyl) {
  return {used(targetSph), used(targetCyl)};
}

std::optional<double> LensPowers::parse(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

bool LensPowers::matches(const std::optional<double>& lensSph, const std::optional<double>& lensCyl) const {
  return meets(sph, lensSph) && meets(cyl, lensCyl);
}
