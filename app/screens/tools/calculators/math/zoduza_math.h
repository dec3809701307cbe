#pragma once

#include <array>
#include <optional>
#include <string>

#include "optics_records.h"
#include "rx.h"

// How a power is written: with the hyphen-minus instead of U+2212, and how many decimals.
struct PowerFormat {
  bool ascii = false;
  int decimals = 2;
};

// The optical arithmetic of the calculators: formatting of powers and prescriptions,
// rounding to lens steps, transposition, vertex and effective power, power vectors,
// Prentice prism, thickness, blank sizes, prices and visual acuity. Every operation is a
// pure function; an input with no meaningful answer gives an empty optional, never an
// exception. Distances are millimetres unless a parameter says metres.
class ZoduzaMath {
 public:
  ZoduzaMath() = delete;

  // "+" for positive, U+2212 (or "-") for negative, and zero below half a unit of the last
  // decimal written without a sign: 1.5 gives "+1.50", -0.004 gives "0.00".
  static std::string fmtPower(double x, PowerFormat format = {});
  // To the nearest multiple of step, halves away from zero, never a negative zero.
  static double roundTo(double x, double step = 0.25);
  // Into 0.5 ... 180: 0, 180 and 360 all give 180; -10 gives 170.
  static double normalizeAxis(double axis);
  // The normalised axis as a whole number without a degree sign.
  static std::string fmtAxis(double axis);
  // "-2.00 / +1.00 × 90", or "+1.00 DS" for a spherical prescription.
  static std::string fmtRx(const Rx& rx);

  static Rx transpose(const Rx& rx);
  static Rx toMinusCyl(const Rx& rx);
  static Rx toPlusCyl(const Rx& rx);

  // F / (1 - d F) with d in metres; none when the denominator vanishes.
  static std::optional<double> effectivePower(double power, double metres);
  // The power at distance to (mm from the eye) that matches power worn at from.
  static std::optional<double> vertexCompensate(double power, double fromMm, double toMm);
  // Each principal meridian compensated apart; the cylinder keeps its sign convention.
  static std::optional<Rx> vertexCompensateRx(const Rx& rx, double fromMm, double toMm);
  // The spectacle prescription at the cornea, in minus-cylinder form.
  static std::optional<Rx> contactLensFromSpectacle(const Rx& spectacle, double vertexMm);
  // The effective power after the lens moves mm away from the eye (negative: toward).
  static std::optional<double> effectivePowerAfterMove(double power, double mm);

  static PowerVector toVector(const Rx& rx);
  // Always in minus-cylinder form; below 1e-9 of cylinder a sphere at axis 180.
  static Rx fromVector(const PowerVector& vector);
  // Obliquely crossed cylinders, unrounded, in minus-cylinder form.
  static Rx combineRx(const Rx& a, const Rx& b);
  // The dioptric power matrix row by row: m11, m12, m21, m22.
  static std::array<double, 4> powerMatrix(const Rx& rx);

  // Prentice's rule in matrix form; decentrations in mm, positive in and up.
  static PrismComponents prismFromDecentration(const Rx& rx, bool rightEye, double horizontalMm, double verticalMm);
  // The base angle turns counter-clockwise as seen facing the wearer: 0 is nasal for the
  // right eye and temporal for the left.
  static ResultantPrism combinePrism(const PrismComponents& prism, bool rightEye);
  static PrismComponents splitPrism(const ResultantPrism& prism, bool rightEye);
  // 10 P / F millimetres, the sign following F; none for a plano meridian.
  static std::optional<double> decentrationForPrism(double prism, double power);

  static double radiusForPower(double power, double index);
  // The sag of one surface carrying the whole power: a plus lens gets it on its minimum
  // edge, a minus lens on its minimum centre. None for a curve too steep for the diameter.
  static std::optional<ThicknessResult> lensThickness(double diameter, double index, double minCentre,
                                                      double minEdge, double power);
  static double minimumBlankSize(double effectiveDiameter, double decentration, double allowance);
  // The first standard blank (50 ... 85 mm by 5) that is large enough.
  static std::optional<int> standardBlank(double minimumBlank);

  // Margin mode when margin is given, else markup mode (no markup prices at 0).
  static std::optional<PriceResult> price(std::optional<double> marginPct, std::optional<double> markupPct, double cost,
                                          double discountPct, double taxPct);

  // 100 / |D| centimetres; infinity for 0.
  static double cmFromDioptres(double power);
  static std::optional<Acuity> acuityFrom(AcuityNotation notation, double value);
  // The acuity written in a notation, unrounded: 6/x and 20/x give the denominator.
  static double acuityIn(AcuityNotation notation, const Acuity& acuity);
  // The decimals a chart writes a notation with: 6/x one, 20/x none, the others two.
  static int acuityDecimals(AcuityNotation notation);
  // The 6/x line of a 6 m chart nearest on the logarithmic scale; the smaller line on a tie.
  static double nearestMetricLine(const Acuity& acuity);
  // WHO category of visual impairment, 0 (none) to 4 (blindness); none for an impossible
  // value. A value that a chart in its notation writes like a threshold line is that line, so
  // decimal 0.33 and logMAR 0.48 fall with 6/18 and 20/60 although they are not exactly 6/18.
  static std::optional<int> whoCategory(AcuityNotation notation, double value);
};
