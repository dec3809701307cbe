#include "fixed_point.h"

#include <array>
#include <charconv>
#include <cmath>

namespace fixed_point {

namespace {

// Enough digits after the point to hold the exact decimal expansion of any double.
constexpr int kExactDigits = 1100;

// The exact decimal expansion of a finite non-negative value.
std::string exactDigits(double magnitude) {
  std::array<char, 1500> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, kExactDigits);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

// Adds one unit in the last place of a digit string ("1.99" gives "2.00", "9" gives "10").
void incrementLastDigit(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it == '.') {
      continue;
    }
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

bool isAllZero(const std::string& digits) {
  return digits.find_first_not_of("0.") == std::string::npos;
}

}  // namespace

std::string write(double x, int decimals) {
  if (!std::isfinite(x)) {
    return std::isnan(x) ? "nan" : (x > 0 ? "inf" : "-inf");
  }
  const std::string exact = exactDigits(std::fabs(x));
  const std::size_t point = exact.find('.');
  std::string kept = exact.substr(0, decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point);
  // The first dropped digit decides: 5 or more means at least half a unit, so up in magnitude.
  if (exact[point + 1 + static_cast<std::size_t>(std::max(decimals, 0))] >= '5') {
    incrementLastDigit(kept);
  }
  return (x < 0 && !isAllZero(kept)) ? "-" + kept : kept;
}

std::string trimZeros(std::string text) {
  if (text.find('.') == std::string::npos) {
    return text;
  }
  const std::size_t lastKept = text.find_last_not_of('0');
  text.erase(text[lastKept] == '.' ? lastKept : lastKept + 1);
  return text;
}

double roundHalfAway(double x) {
  return std::round(x) + 0.0;
}

}  // namespace fixed_point
