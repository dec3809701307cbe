#pragma once

#include <string>

// Decimal writing of doubles as the calculators show them: exactly `decimals` digits after
// the point, a tie rounded away from zero. The tie is judged on the binary value itself, so
// 0.625 (exact in binary) gives 0.63 while 1.005 (really 1.00499...) gives 1.00.
namespace fixed_point {

// Negative values keep a hyphen-minus; a value that rounds to zero is written unsigned.
std::string write(double x, int decimals);

// Drops trailing zeros after the point, and the point when nothing is left after it
// ("12.50" gives "12.5", "12.00" gives "12"); a text without a point stays as it is.
std::string trimZeros(std::string text);

// Rounds to the nearest whole number, halves away from zero, never giving a negative zero.
double roundHalfAway(double x);

}  // namespace fixed_point
