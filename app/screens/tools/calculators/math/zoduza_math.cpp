/*
 * Computes the calculators' optics, acuity and price results and writes powers, axes and
 * prescriptions as text. The functions share only constants and work from their arguments.
 * Prescriptions are converted to a power vector to be added and to a power matrix to find prism,
 * since sphere, cylinder and axis can't be used directly for either. Where an input has no usable
 * answer, several functions return an empty optional, and the callers here pass it on.
 */
#include "zoduza_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fixed_point.h"

namespace {

constexpr double kTiny = 1e-9;
constexpr const char* kMinusSign = "\u2212";
// Must stay in ascending order, because standardBlank takes the first size that fits.
constexpr std::array<double, 8> kStandardBlanks{50, 55, 60, 65, 70, 75, 80, 85};
constexpr std::array<double, 12> kMetricLines{3, 3.8, 4.8, 6, 7.5, 9, 12, 15, 18, 24, 36, 60};

double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

// A component too small to mean anything is exactly zero, never a negative zero.
double _clean(double x) {
  return std::fabs(x) < kTiny ? 0.0 : x;
}

}  // namespace

std::string ZoduzaMath::fmtPower(double x, PowerFormat format) {
  const double magnitude = std::fabs(x);
  // Anything that would round to zero is written without a sign: -0.004 at two decimals gives
  // "0.00", not a minus and zeros.
  if (magnitude < 0.5 * std::pow(10.0, -format.decimals)) {
    return fixed_point::write(0, format.decimals);
  }
  const std::string sign = x > 0 ? "+" : (format.ascii ? "-" : kMinusSign);
  return sign + fixed_point::write(magnitude, format.decimals);
}

double ZoduzaMath::roundTo(double x, double step) {
  return fixed_point::roundHalfAway(x / step) * step + 0.0;
}

// Brings an axis into the range from 0.5 up to and including 180: -10 gives 170, 190 gives 10, and
// 0 gives 180.
double ZoduzaMath::normalizeAxis(double axis) {
  double r = std::fmod(axis, 180.0);
  if (r < 0) {
    r += 180;
  }
  // A tiny negative remainder plus 180 can round to exactly 180, which this folds back to 0.
  if (r >= 180) {
    r -= 180;
  }
  // Below half a degree fmtAxis would write 0, so the equivalent 180 is returned instead.
  return r < 0.5 ? 180 : r;
}

std::string ZoduzaMath::fmtAxis(double axis) {
  return std::to_string(static_cast<long long>(fixed_point::roundHalfAway(normalizeAxis(axis))));
}

std::string ZoduzaMath::fmtRx(const Rx& rx) {
  // A cylinder that would print as 0.00 is left out together with its axis.
  if (rx.isSpherical() || std::fabs(rx.cyl) < 0.005) {
    return fmtPower(rx.sph) + " DS";
  }
  return fmtPower(rx.sph) + " / " + fmtPower(rx.cyl) + " \u00D7 " + fmtAxis(rx.axis);
}

// The same lens in the other cylinder sign: +2.00 / -1.00 × 180 becomes +1.00 / +1.00 × 90.
Rx ZoduzaMath::transpose(const Rx& rx) {
  return {rx.sph + rx.cyl, -rx.cyl, normalizeAxis(rx.axis + 90)};
}

Rx ZoduzaMath::toMinusCyl(const Rx& rx) {
  return rx.cyl > 0 ? transpose(rx) : Rx{rx.sph, rx.cyl, normalizeAxis(rx.axis)};
}

Rx ZoduzaMath::toPlusCyl(const Rx& rx) {
  return rx.cyl < 0 ? transpose(rx) : Rx{rx.sph, rx.cyl, normalizeAxis(rx.axis)};
}

// A positive distance moves the plane along the light: +10 D moved 12 mm gives 10 / 0.88, about
// +11.36. When the divisor vanishes the focus lies in the new plane and no finite power exists.
std::optional<double> ZoduzaMath::effectivePower(double power, double metres) {
  const double t = 1 - metres * power;
  if (std::fabs(t) < kTiny) {
    return std::nullopt;
  }
  return power / t;
}

std::optional<double> ZoduzaMath::vertexCompensate(double power, double fromMm, double toMm) {
  return effectivePower(power, (fromMm - toMm) / 1000);
}

// The change isn't proportional to power, so each principal meridian is moved by itself and the
// new cylinder is their difference. From 12 mm to 0, -5.00 / -2.00 has meridians of -5 and -7,
// which become about -4.72 and -6.46, leaving a cylinder of about -1.74.
std::optional<Rx> ZoduzaMath::vertexCompensateRx(const Rx& rx, double fromMm, double toMm) {
  const std::optional<double> first = vertexCompensate(rx.sph, fromMm, toMm);
  const std::optional<double> second = vertexCompensate(rx.sph + rx.cyl, fromMm, toMm);
  if (!first || !second) {
    return std::nullopt;
  }
  return Rx{*first, *second - *first, normalizeAxis(rx.axis)};
}

std::optional<Rx> ZoduzaMath::contactLensFromSpectacle(const Rx& spectacle, double vertexMm) {
  const std::optional<Rx> atCornea = vertexCompensateRx(spectacle, vertexMm, 0);
  if (!atCornea) {
    return std::nullopt;
  }
  return toMinusCyl(*atCornea);
}

std::optional<double> ZoduzaMath::effectivePowerAfterMove(double power, double mm) {
  return effectivePower(power, mm / 1000);
}

// The angle is doubled because an axis repeats every 180 degrees; axes 0 and 180 must give the
// same vector.
PowerVector ZoduzaMath::toVector(const Rx& rx) {
  const double twoAlpha = radians(rx.axis * 2);
  const double halfCyl = rx.cyl / 2;
  return {rx.sph + halfCyl, -halfCyl * std::cos(twoAlpha), -halfCyl * std::sin(twoAlpha)};
}

Rx ZoduzaMath::fromVector(const PowerVector& vector) {
  const double j = std::hypot(vector.j0, vector.j45);
  // Without a cylinder the angle would come from rounding noise, so the axis is set to 180.
  if (j < kTiny) {
    return {vector.m, 0, 180};
  }
  // The cylinder comes out negative whatever sign went into toVector. The doubled angle is halved
  // again here.
  return {vector.m + j, -2 * j, normalizeAxis(degrees(std::atan2(vector.j45, vector.j0)) / 2)};
}

Rx ZoduzaMath::combineRx(const Rx& a, const Rx& b) {
  return fromVector(toVector(a) + toVector(b));
}

// Row by row as m11, m12, m21, m22, with x horizontal and y vertical. At axis 180 the horizontal
// power is the sphere and the vertical one is sphere plus cylinder.
std::array<double, 4> ZoduzaMath::powerMatrix(const Rx& rx) {
  const double s = std::sin(radians(rx.axis));
  const double c = std::cos(radians(rx.axis));
  const double offDiagonal = -rx.cyl * s * c;
  return {rx.sph + rx.cyl * s * s, offDiagonal, offDiagonal, rx.sph + rx.cyl * c * c};
}

PrismComponents ZoduzaMath::prismFromDecentration(const Rx& rx, bool rightEye, double horizontalMm,
                                                  double verticalMm) {
  // Nasal is positive for both eyes: the eye's sign goes on the horizontal way in and out.
  const double e = rightEye ? 1 : -1;
  // Millimetres become centimetres, since prism dioptres are centimetres times dioptres: 4 mm at 5
  // D gives 2.
  const double x = horizontalMm / 10 * e;
  const double y = verticalMm / 10;
  const auto [m11, m12, m21, m22] = powerMatrix(rx);
  // The eye's sign cancels out in the m11 term but stays in the two oblique terms, so an oblique
  // axis acts in mirror image for the left eye.
  return {(m11 * x + m12 * y) * e, m21 * x + m22 * y};
}

// Angle 0 is base in for the right eye and base out for the left, so splitPrism needs the same
// rightEye to reverse this.
ResultantPrism ZoduzaMath::combinePrism(const PrismComponents& prism, bool rightEye) {
  const double h = rightEye ? prism.horizontal : -prism.horizontal;
  const double v = prism.vertical;
  const double amount = std::hypot(h, v);
  if (amount < kTiny) {
    return {0, 0};
  }
  double angle = degrees(std::atan2(v, h));
  if (angle < 0) {
    angle += 360;
  }
  // An angle that would show as 360 at three decimals is the direction 0, which keeps the result
  // below 360.
  if (angle >= 359.9995) {
    angle = 0;
  }
  return {amount, angle};
}

PrismComponents ZoduzaMath::splitPrism(const ResultantPrism& prism, bool rightEye) {
  const double theta = radians(prism.angle);
  const double h = prism.amount * std::cos(theta);
  // The cosine of 90 degrees isn't exactly zero in binary, so the leftover is cleared.
  return {_clean(rightEye ? h : -h), _clean(prism.amount * std::sin(theta))};
}

std::optional<double> ZoduzaMath::decentrationForPrism(double prism, double power) {
  if (std::fabs(power) < kTiny) {
    return std::nullopt;
  }
  // The result is in millimetres: 2 prism dioptres at +4 D need 5. Its sign follows those of prism
  // and power.
  return 10 * prism / power;
}

// The radius is in millimetres and unsigned: index 1.5 at 5 D gives 100. A zero power would give
// infinity, so lensThickness handles it beforehand.
double ZoduzaMath::radiusForPower(double power, double index) {
  return (index - 1) * 1000 / std::fabs(power);
}

std::optional<ThicknessResult> ZoduzaMath::lensThickness(double diameter, double index, double minCentre,
                                                         double minEdge, double power) {
  if (diameter <= 0 || index <= 1) {
    return std::nullopt;
  }
  if (std::fabs(power) < kTiny) {
    return ThicknessResult{minCentre, minCentre};
  }
  const double r = radiusForPower(power, index);
  const double h = diameter / 2;
  const double q = r * r - h * h;
  // The curve's radius is shorter than half the diameter, so a lens this wide can't be made with
  // it.
  if (q < 0) {
    return std::nullopt;
  }
  // Depth of the curve across the diameter: radius 100 and diameter 60 give 100 - √9100, about
  // 4.61. A plus lens adds it at the centre, a minus lens at the edge.
  const double sag = r - std::sqrt(q);
  if (power >= 0) {
    return ThicknessResult{sag + minEdge, minEdge};
  }
  return ThicknessResult{minCentre, sag + minCentre};
}

double ZoduzaMath::minimumBlankSize(double effectiveDiameter, double decentration, double allowance) {
  // Decentration counts twice because the blank stays centred on the optical centre and must still
  // reach the farther side: 54, 3 and 2 give 62.
  return effectiveDiameter + 2 * std::fabs(decentration) + allowance;
}

std::optional<int> ZoduzaMath::standardBlank(double minimumBlank) {
  // The slack keeps a need of 65 plus rounding error on the 65 blank. Above 85 there is none.
  const auto* const found = std::find_if(kStandardBlanks.begin(), kStandardBlanks.end(),
                                         [&](double size) { return size >= minimumBlank - kTiny; });
  if (found == kStandardBlanks.end()) {
    return std::nullopt;
  }
  return static_cast<int>(*found);
}

// A given margin takes precedence over a markup. Cost 60 at 40 percent margin sells for 100; a 10
// percent discount leaves net 90, 20 percent tax makes the total 108, and the profit is 30.
std::optional<PriceResult> ZoduzaMath::price(std::optional<double> marginPct, std::optional<double> markupPct,
                                             double cost, double discountPct, double taxPct) {
  if (cost < 0) {
    return std::nullopt;
  }
  double selling = 0;
  if (marginPct) {
    if (*marginPct >= 100) {
      return std::nullopt;
    }
    selling = cost / (1 - *marginPct / 100);
  } else if (markupPct) {
    selling = cost * (1 + *markupPct / 100);
  }
  PriceResult result;
  result.sellingPrice = selling;
  result.discount = discountPct * selling / 100;
  result.net = selling - discountPct * selling / 100;
  result.tax = taxPct * result.net / 100;
  result.total = result.net + result.tax;
  result.profit = result.net - cost;
  // Margin and markup are worked out again from the discounted net, so they can differ from the
  // ones passed in.
  result.marginPct = std::fabs(result.net) < kTiny ? 0 : result.profit / result.net * 100;
  result.markupPct = std::fabs(cost) < kTiny ? 0 : result.profit / cost * 100;
  return result;
}

double ZoduzaMath::cmFromDioptres(double power) {
  return power == 0 ? INFINITY : 100 / std::fabs(power);
}

std::optional<Acuity> ZoduzaMath::acuityFrom(AcuityNotation notation, double value) {
  // Zero and negative logMAR values are real acuities, 0 being 6/6; the other notations need a
  // positive number.
  if (notation != AcuityNotation::logMar && value <= 0) {
    return std::nullopt;
  }
  switch (notation) {
    case AcuityNotation::metric:
      return Acuity{value / 6};
    case AcuityNotation::imperial:
      return Acuity{value / 20};
    case AcuityNotation::decimal:
      return Acuity{1 / value};
    case AcuityNotation::logMar:
      return Acuity{std::pow(10.0, value)};
    case AcuityNotation::mar:
      return Acuity{value};
  }
  return std::nullopt;
}

// The inverse of acuityFrom; the decimal and logMAR cases need a positive angle.
double ZoduzaMath::acuityIn(AcuityNotation notation, const Acuity& acuity) {
  switch (notation) {
    case AcuityNotation::metric:
      return 6 * acuity.mar;
    case AcuityNotation::imperial:
      return 20 * acuity.mar;
    case AcuityNotation::decimal:
      return 1 / acuity.mar;
    case AcuityNotation::logMar:
      return std::log10(acuity.mar);
    case AcuityNotation::mar:
      break;
  }
  return acuity.mar;
}

int ZoduzaMath::acuityDecimals(AcuityNotation notation) {
  switch (notation) {
    case AcuityNotation::metric:
      return 1;
    case AcuityNotation::imperial:
      return 0;
    case AcuityNotation::decimal:
    case AcuityNotation::logMar:
    case AcuityNotation::mar:
      break;
  }
  return 2;
}

double ZoduzaMath::nearestMetricLine(const Acuity& acuity) {
  const double target = std::log(6 * acuity.mar);
  double best = kMetricLines.front();
  for (const double line : kMetricLines) {
    // Logarithms compare ratios, not differences: 6/10.45 goes to 12, although 9 is closer by
    // subtraction. On a tie the earlier, smaller line stays.
    if (std::fabs(std::log(line) - target) < std::fabs(std::log(best) - target)) {
      best = line;
    }
  }
  return best;
}

std::optional<int> ZoduzaMath::whoCategory(AcuityNotation notation, double value) {
  const std::optional<Acuity> acuity = acuityFrom(notation, value);
  if (!acuity) {
    return std::nullopt;
  }
  // The worst 6/x line of categories 0 to 3.
  constexpr std::array<double, 4> kThresholdLines{12, 18, 60, 120};
  const double scale = std::pow(10.0, acuityDecimals(notation));
  const auto writtenAs = [&](double x) { return fixed_point::roundHalfAway(x * scale); };
  const auto isWorseThan = [&](double line) {
    // Both sides are rounded to the notation's decimals before comparing. Decimal 0.33 works out
    // slightly worse than 6/18, but that line is itself written 0.33, so it counts as on the line.
    const bool onTheLine = writtenAs(value) == writtenAs(acuityIn(notation, Acuity{line / 6}));
    return !onTheLine && 6 * acuity->mar > line;
  };
  // The category is the number of lines the acuity is worse than, from 0 to 4; decimal 0.33 passes
  // only 6/12 and gives 1.
  return static_cast<int>(std::count_if(kThresholdLines.begin(), kThresholdLines.end(), isWorseThan));
}
