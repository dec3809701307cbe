// Reference cases from the optics literature: each row names where its figures come from.
#include <QtTest>
#include <array>
#include <cmath>

#include "math/fixed_point.h"
#include "math/zoduza_math.h"
#include "zoduza_math_tests.h"
#include "../reference_sources.h"

namespace {

const QString kPrinciples = QStringLiteral("The Principles of Ophthalmic Lenses");
// Objects at namespace scope are initialised in the order they are defined in a file, so
// kPrinciples has to stay above this line.
const QString kBothTexts = kDispensing + QStringLiteral("; ") + kPrinciples;
const QString kVectors = QStringLiteral("power vectors, Optometry and Vision Science 1997; "
                                        "Geometric, Physical, and Visual Optics");
const QString kPrentice = QStringLiteral("Prentice's rule; P = Fc: Geometric, Physical, and Visual Optics");
const QString kWho = QStringLiteral("WHO ICD-11, 9D90");

// Uses the default format: two decimals, a plus on positive powers and U+2212 for minus. Expected
// powers must be typed with that same sign.
QString power(double x) {
  return QString::fromStdString(ZoduzaMath::fmtPower(x));
}

// Unlike power, this writes no plus and uses the ASCII hyphen for minus, so prism and decentration
// rows expect "-2.40".
QString twoDecimals(double x) {
  return QString::fromStdString(fixed_point::write(x, 2));
}

QString oneDecimal(double x) {
  return QString::fromStdString(fixed_point::write(x, 1));
}

// Compares the written figures and names the source when they differ.
void expectFigure(const QString& actual, const QString& expected, const QString& source) {
  // A failing QVERIFY2 returns from this helper but not from the test that called it. The failure
  // is recorded and the caller goes on to check its remaining figures, so a caller must not rely
  // on it to stop before an unsafe step.
  QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1, expected %2 (%3)").arg(actual, expected, source)));
}

}  // namespace

// Results are first written the way the sources print them and then compared as text, so the
// printed precision serves as the tolerance. The _data slots carry the figures and, where it
// differs by row, the source that a failure message names.
class ZoduzaMathReferenceTest : public QObject {
  Q_OBJECT

 private slots:
  // The new power is F / (1 - dF), with d = (fromMm - toMm) / 1000. For -10 from 12 mm to the
  // cornea that is -10 / 1.12 = -8.93. The rounded column holds the nearest quarter: -8.93 / 0.25
  // = -35.7 gives -36 steps, or -9.00.
  void shouldCompensateVertexDistance_data() {
    QTest::addColumn<double>("spectacle");
    QTest::addColumn<double>("fromMm");
    QTest::addColumn<double>("toMm");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("rounded");
    QTest::addColumn<QString>("source");
    QTest::newRow("-10 to cornea") << -10.0 << 12.0 << 0.0 << "−8.93" << "−9.00" << kBothTexts;
    QTest::newRow("+10 to cornea") << 10.0 << 12.0 << 0.0 << "+11.36" << "+11.25" << kBothTexts;
    QTest::newRow("-8 to cornea") << -8.0 << 12.0 << 0.0 << "−7.30" << "−7.25" << kBothTexts;
    QTest::newRow("+8 to cornea") << 8.0 << 12.0 << 0.0 << "+8.85" << "+8.75" << kBothTexts;
    QTest::newRow("-5 to cornea") << -5.0 << 12.0 << 0.0 << "−4.72" << "−4.75" << kBothTexts;
    QTest::newRow("+5 to cornea") << 5.0 << 12.0 << 0.0 << "+5.32" << "+5.25" << kBothTexts;
    // The opposite direction makes d negative: -9 / (1 - 0.108) = -10.09.
    QTest::newRow("-9 cornea to spectacle") << -9.0 << 0.0 << 12.0 << "−10.09" << "−10.00" << kBothTexts;
    // -8 / 0.984 = -8.130 lies just past the midpoint of -8.125, so the nearest quarter is -8.25
    // and not -8.00.
    QTest::newRow("-8 from 12 to 14 mm") << -8.0 << 12.0 << 14.0 << "−8.13" << "−8.25" << kBothTexts;
  }

  void shouldCompensateVertexDistance() {
    QFETCH(double, spectacle);
    QFETCH(double, fromMm);
    QFETCH(double, toMm);
    QFETCH(QString, exact);
    QFETCH(QString, rounded);
    QFETCH(QString, source);
    const std::optional<double> compensated = ZoduzaMath::vertexCompensate(spectacle, fromMm, toMm);
    QVERIFY(compensated.has_value());
    expectFigure(power(*compensated), exact, source);
    // The unrounded result goes into roundTo, not the written figure, so two roundings do not add
    // up. Without a step argument it rounds to quarters.
    expectFigure(power(ZoduzaMath::roundTo(*compensated)), rounded, source);
  }

  // The two meridians, -8 and -9, are moved separately: -8 / 1.096 = -7.30 and -9 / 1.108 = -8.12,
  // and their difference is the new cylinder of -0.82. Moving the cylinder as if it were a lens of
  // its own would give -0.99.
  void shouldCompensateEachMeridianOfAToricLens() {
    const std::optional<Rx> cornea = ZoduzaMath::vertexCompensateRx({-8, -1, 180}, 12, 0);
    QVERIFY(cornea.has_value());
    expectFigure(QString::fromStdString(ZoduzaMath::fmtRx(*cornea)), "−7.30 / −0.82 × 180", kDispensing);
    expectFigure(QString::fromStdString(ZoduzaMath::fmtRx(cornea->rounded())), "−7.25 / −0.75 × 180", kDispensing);
  }

  // Moving +10 by 10 mm away from the eye gives 10 / (1 - 0.1) = 11.11. The lens that keeps the
  // old effect at the new place is 10 / (1 + 0.1) = 9.09.
  void shouldFindThePowerOfAMovedLens_data() {
    QTest::addColumn<double>("lens");
    QTest::addColumn<double>("awayMm");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("compensating");
    QTest::addColumn<QString>("source");
    QTest::newRow("+10 moved 10 mm") << 10.0 << 10.0 << "+11.11" << "+9.09" << kPrinciples;
    QTest::newRow("+3 moved 10 mm") << 3.0 << 10.0 << "+3.09" << "+2.91" << kPrinciples;
  }

  void shouldFindThePowerOfAMovedLens() {
    QFETCH(double, lens);
    QFETCH(double, awayMm);
    QFETCH(QString, effective);
    QFETCH(QString, compensating);
    QFETCH(QString, source);
    expectFigure(power(ZoduzaMath::effectivePowerAfterMove(lens, awayMm).value()), effective, source);
    // effectivePower takes metres where effectivePowerAfterMove takes millimetres, hence the
    // division. The minus sign turns the move round and so yields the compensating power.
    expectFigure(power(ZoduzaMath::effectivePower(lens, -awayMm / 1000).value()), compensating, source);
  }

  // The sphere takes up the cylinder, the cylinder changes sign and the axis turns by 90: 2 - 1 =
  // 1, then +1, then 90 + 90 = 180.
  void shouldTranspose_data() {
    QTest::addColumn<Rx>("rx");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plus sphere, minus cylinder") << Rx{2, -1, 90} << "+1.00 / +1.00 × 180";
    QTest::newRow("minus sphere, plus cylinder") << Rx{-2, 1, 90} << "−1.00 / −1.00 × 180";
  }

  void shouldTranspose() {
    QFETCH(Rx, rx);
    QFETCH(QString, expected);
    expectFigure(QString::fromStdString(ZoduzaMath::fmtRx(ZoduzaMath::transpose(rx))), expected, kPrinciples);
  }

  void shouldCrossCylinders_data() {
    QTest::addColumn<Rx>("a");
    QTest::addColumn<Rx>("b");
    QTest::addColumn<QString>("minusForm");
    QTest::addColumn<double>("axis");
    QTest::addColumn<QString>("plusForm");
    // Equal cylinders at right angles add the same power in every meridian, so a plain +1.00
    // sphere is left. The axis of 180 is what a sphere gets by convention here.
    QTest::newRow("equal cylinders at right angles") << Rx{0, 1, 90} << Rx{0, 1, 180} << "+1.00 DS" << 180.0
                                                     << "+1.00 DS";
    // Cylinders add as vectors at twice their axes. Two of length 0.5 at 360° and 90° give a
    // length of 0.707 at 45°, so the cylinder is 1.41. The mean power is 1, which makes the
    // spheres 1 + 0.71 = 1.71 and 1 - 0.71 = 0.29. The plus axis is 22.5 and the minus axis 112.5.
    QTest::newRow("cylinders 45 degrees apart") << Rx{0, 1, 180} << Rx{0, 1, 45} << "+1.71 / −1.41 × 113" << 112.5
                                                << "+0.29 / +1.41 × 23";
  }

  void shouldCrossCylinders() {
    QFETCH(Rx, a);
    QFETCH(Rx, b);
    QFETCH(QString, minusForm);
    QFETCH(double, axis);
    QFETCH(QString, plusForm);
    const Rx combined = ZoduzaMath::combineRx(a, b);
    expectFigure(QString::fromStdString(ZoduzaMath::fmtRx(combined)), minusForm, kVectors);
    // The prescription text shows whole degrees, 113 for 112.5, so the axis is checked again to a
    // tenth.
    expectFigure(oneDecimal(combined.axis), oneDecimal(axis), kVectors);
    const Rx plus = ZoduzaMath::toPlusCyl(combined);
    expectFigure(QString::fromStdString(ZoduzaMath::fmtRx(plus)), plusForm, kVectors);
    // A sphere has no second axis at 90 degrees to the first. Taking away 90 also suits only rows
    // whose axis is above 90; a new row at or below that would have to add 90 to stay in range.
    if (!combined.isSpherical()) {
      expectFigure(oneDecimal(plus.axis), oneDecimal(axis - 90), kVectors);
    }
  }

  // Prism is power times decentration in centimetres. Moving a +4.00 lens 5 mm in gives 4 · 0.5 =
  // 2.00 base in; a minus lens turns the base the other way.
  void shouldInducePrismByDecentration_data() {
    QTest::addColumn<Rx>("rx");
    QTest::addColumn<bool>("rightEye");
    QTest::addColumn<double>("inMm");
    QTest::addColumn<double>("upMm");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("angle");
    // Positive horizontal prism is base in, positive vertical base up.
    QTest::newRow("+4.00 D, 5 mm") << Rx{4, 0, 180} << true << 5.0 << 0.0 << "2.00" << "0.00" << "2.00" << "0.0";
    QTest::newRow("-6.00 D, 4 mm") << Rx{-6, 0, 180} << true << 4.0 << 0.0 << "-2.40" << "0.00" << "2.40"
                                   << "180.0";
    // With the axis at 90 the cylinder's full -2.00 acts horizontally, and -2 · -0.5 cm = 1.00, so
    // moving a minus lens out gives base in.
    QTest::newRow("R pl/-2.00x90, centre 5 mm out") << Rx{0, -2, 90} << true << -5.0 << 0.0 << "1.00" << "0.00"
                                                    << "1.00" << "0.0";
    // An oblique cylinder bends light sideways as well: lifting the centre by 1 cm gives 1.00
    // vertically and 1.00 horizontally, together √2 = 1.41.
    QTest::newRow("R pl/+2.00x45, centre 10 mm up") << Rx{0, 2, 45} << true << 0.0 << 10.0 << "-1.00" << "1.00"
                                                    << "1.41" << "135.0";
    // The same lens before the left eye has the same base direction, 135°, but there base in
    // points the other way. Only the sign of the horizontal part changes between this row and the
    // one above.
    QTest::newRow("L pl/+2.00x45, centre 10 mm up") << Rx{0, 2, 45} << false << 0.0 << 10.0 << "1.00" << "1.00"
                                                    << "1.41" << "135.0";
  }

  void shouldInducePrismByDecentration() {
    QFETCH(Rx, rx);
    QFETCH(bool, rightEye);
    QFETCH(double, inMm);
    QFETCH(double, upMm);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(QString, amount);
    QFETCH(QString, angle);
    const PrismComponents prism = ZoduzaMath::prismFromDecentration(rx, rightEye, inMm, upMm);
    // A residue such as -1e-17 still matches "0.00", because fixed_point::write drops the sign of
    // a figure that rounds to zero.
    expectFigure(twoDecimals(prism.horizontal), horizontal, kPrentice);
    expectFigure(twoDecimals(prism.vertical), vertical, kPrentice);
    // The same rightEye must be passed to both calls. It turns in and out into left and right, so
    // mixing the eyes would mirror the angle.
    const ResultantPrism resultant = ZoduzaMath::combinePrism(prism, rightEye);
    expectFigure(twoDecimals(resultant.amount), amount, kPrentice);
    expectFigure(oneDecimal(resultant.angle), angle, kPrentice);
  }

  // Base in lies at 0° for the right eye and at 180° for the left, so the angles mirror each
  // other: atan(4 / 3) = 53.1 and 180 - 53.1 = 126.9.
  void shouldCompoundPrisms_data() {
    QTest::addColumn<bool>("rightEye");
    QTest::addColumn<QString>("angle");
    QTest::newRow("right eye") << true << "53.1";
    QTest::newRow("left eye") << false << "126.9";
  }

  void shouldCompoundPrisms() {
    QFETCH(bool, rightEye);
    QFETCH(QString, angle);
    // Components of 3 and 4 give a resultant of √(9 + 16) = 5 for either eye; only the angle
    // depends on the eye.
    const ResultantPrism resultant = ZoduzaMath::combinePrism({3, 4}, rightEye);
    expectFigure(twoDecimals(resultant.amount), "5.00", kPrinciples);
    expectFigure(oneDecimal(resultant.angle), angle, kPrinciples);
  }

  // For the right eye the horizontal part is 4 · cos 30° = 3.46 and the vertical part 4 · sin 30°
  // = 2.00.
  void shouldResolveAPrismIntoComponents() {
    const PrismComponents components = ZoduzaMath::splitPrism({4, 30}, true);
    expectFigure(twoDecimals(components.horizontal), "3.46", kPrinciples);
    expectFigure(twoDecimals(components.vertical), "2.00", kPrinciples);
  }

  void shouldDecentreForAPrism_data() {
    QTest::addColumn<double>("prism");
    QTest::addColumn<double>("lens");
    QTest::addColumn<QString>("mm");
    // The sign follows the lens: a minus lens moves its centre away from the base.
    QTest::newRow("2 prism, +4.00") << 2.0 << 4.0 << "5.00";
    // 10 · 3 / -6 = -5 mm, where the factor 10 turns centimetres into millimetres.
    QTest::newRow("3 prism, -6.00") << 3.0 << -6.0 << "-5.00";
  }

  void shouldDecentreForAPrism() {
    QFETCH(double, prism);
    QFETCH(double, lens);
    QFETCH(QString, mm);
    expectFigure(twoDecimals(ZoduzaMath::decentrationForPrism(prism, lens).value()), mm, "Prentice's rule");
  }

  // The radius is (index - 1) · 1000 / power and the sag is r - √(r² - h²), with h half the
  // diameter. For 5 D, 50 mm and index 1.5, r is 100 and the sag 100 - 96.8 = 3.2. A minus lens
  // adds it to the centre minimum, giving an edge of 5.2; a plus lens adds it to the edge minimum,
  // giving a centre of 4.2.
  void shouldEstimateThicknessBySag_data() {
    QTest::addColumn<double>("lens");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("index");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("edge");
    QTest::newRow("-5.00, 50 mm, 1.50") << -5.0 << 50.0 << 1.5 << "2.0" << "5.2";
    QTest::newRow("+5.00, 50 mm, 1.50") << 5.0 << 50.0 << 1.5 << "4.2" << "1.0";
    QTest::newRow("-7.00, 65 mm, 1.50") << -7.0 << 65.0 << 1.5 << "2.0" << "9.8";
    QTest::newRow("-7.00, 65 mm, 1.56") << -7.0 << 65.0 << 1.56 << "2.0" << "8.9";
    QTest::newRow("-7.00, 65 mm, 1.60") << -7.0 << 65.0 << 1.6 << "2.0" << "8.4";
    QTest::newRow("-7.00, 65 mm, 1.67") << -7.0 << 65.0 << 1.67 << "2.0" << "7.7";
    // A higher index flattens the surface for the same power. Here r is 105.7 instead of 71.4, and
    // the edge falls from 9.8 to 7.1.
    QTest::newRow("-7.00, 65 mm, 1.74") << -7.0 << 65.0 << 1.74 << "2.0" << "7.1";
  }

  void shouldEstimateThicknessBySag() {
    QFETCH(double, lens);
    QFETCH(double, diameter);
    QFETCH(double, index);
    QFETCH(QString, centre);
    QFETCH(QString, edge);
    // The minimum centre is 2.0 and the minimum edge 1.0. They differ on purpose for the check:
    // each row shows which one the sign of the lens brought into use.
    const std::optional<ThicknessResult> thickness = ZoduzaMath::lensThickness(diameter, index, 2.0, 1.0, lens);
    QVERIFY(thickness.has_value());
    expectFigure(oneDecimal(thickness->centre), centre, kBothTexts);
    expectFigure(oneDecimal(thickness->edge), edge, kBothTexts);
  }

  // The frame PD is lens width plus bridge, 50 + 20 = 70. Against a PD of 64 each lens moves by 3
  // mm, and the blank needs 50 + 2 · 3 + 2 = 58, which goes up to the standard 60.
  void shouldSizeTheBlank() {
    const double framePd = 50 + 20;
    const double mbs = ZoduzaMath::minimumBlankSize(50, (framePd - 64) / 2, 2);
    expectFigure(oneDecimal(mbs), "58.0", kDispensing);
    QCOMPARE(ZoduzaMath::standardBlank(mbs), std::optional<int>(60));
  }

  // Every column follows from the MAR. For 6/9 that is 9 / 6 = 1.5, so 20 · 1.5 = 30, 1 / 1.5 =
  // 0.67 and log10 1.5 = 0.18.
  void shouldRelateAcuityNotations_data() {
    QTest::addColumn<double>("metric");
    QTest::addColumn<QString>("imperial");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("logMar");
    QTest::newRow("6/6") << 6.0 << "20" << "1.00" << "0.00";
    QTest::newRow("6/9") << 9.0 << "30" << "0.67" << "0.18";
    QTest::newRow("6/18") << 18.0 << "60" << "0.33" << "0.48";
    QTest::newRow("6/60") << 60.0 << "200" << "0.10" << "1.00";
  }

  void shouldRelateAcuityNotations() {
    QFETCH(double, metric);
    QFETCH(QString, imperial);
    QFETCH(QString, decimal);
    QFETCH(QString, logMar);
    const double mar = ZoduzaMath::acuityFrom(AcuityNotation::metric, metric).value().mar;
    expectFigure(QString::number(fixed_point::roundHalfAway(20 * mar)), imperial, kLogMar);
    expectFigure(twoDecimals(1 / mar), decimal, kLogMar);
    expectFigure(twoDecimals(std::log10(mar)), logMar, kLogMar);
    // Each notation read back gives the same angle.
    QCOMPARE(ZoduzaMath::acuityFrom(AcuityNotation::imperial, imperial.toDouble()).value().mar, mar);
    // Reads back the full 1 / mar, not the two-decimal text: 0.67 would return 1.49 instead of
    // 1.5.
    QVERIFY(qFuzzyCompare(ZoduzaMath::acuityFrom(AcuityNotation::decimal, 1 / mar).value().mar, mar));
    // The angles are compared rather than the logMAR values, because 6/6 has a logMAR of 0 and
    // qFuzzyCompare is of no use against zero.
    QVERIFY(qFuzzyCompare(ZoduzaMath::acuityFrom(AcuityNotation::logMar, std::log10(mar)).value().mar, mar));
  }

  // 10^0.3 is 1.995, not 2, so the plain products are 11.97 and 39.9. They reach 12 and 40 by
  // choosing the nearest chart line and by rounding.
  void shouldReadLogMarPointThreeAsSixTwelveAndTwentyForty() {
    const Acuity acuity = ZoduzaMath::acuityFrom(AcuityNotation::logMar, 0.3).value();
    QCOMPARE(ZoduzaMath::nearestMetricLine(acuity), 12.0);
    expectFigure(QString::number(fixed_point::roundHalfAway(20 * acuity.mar)), "40", kLogMar);
  }

  void shouldPlaceAcuityInAWhoCategory_data() {
    QTest::addColumn<AcuityNotation>("notation");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("category");
    // Each threshold line as a chart writes it in 6/x, 20/x, decimal and logMAR, and
    // values just better or worse than it.
    addAcuityRows("better than 6/12", {11.9, 39, 0.51, 0.29}, 0);
    addAcuityRows("6/12", {12, 40, 0.5, 0.3}, 0);
    addAcuityRows("worse than 6/12", {12.1, 41, 0.49, 0.31}, 1);
    // One MAR limit could not serve all four notations. Decimal 0.33 is a MAR of 3.03 and still
    // counts as 6/18, while 18.1 metres in the next call is 3.02 and already counts as worse.
    // Limits have to allow for the way each notation rounds its figures.
    addAcuityRows("6/18", {18, 60, 0.33, 0.48}, 1);
    addAcuityRows("worse than 6/18", {18.1, 61, 0.32, 0.49}, 2);
    addAcuityRows("6/19", {19, 63, 0.32, 0.5}, 2);
    addAcuityRows("6/60", {60, 200, 0.1, 1}, 2);
    addAcuityRows("worse than 6/60", {61, 201, 0.09, 1.01}, 3);
    addAcuityRows("6/120", {120, 400, 0.05, 1.3}, 3);
    addAcuityRows("6/121", {121, 401, 0.04, 1.31}, 4);
  }

  void shouldPlaceAcuityInAWhoCategory() {
    QFETCH(AcuityNotation, notation);
    QFETCH(double, value);
    QFETCH(int, category);
    QVERIFY2(ZoduzaMath::whoCategory(notation, value) == category, qPrintable(kWho));
  }

 private:
  // Adds one row per notation for the same chart line. The values must come in the order of
  // kNotations, and the columns must exist before the call. It sits outside the private slots so
  // that QTest does not run it as a test.
  static void addAcuityRows(const char* line, const std::array<double, 4>& values, int category) {
    constexpr std::array<AcuityNotation, 4> kNotations{AcuityNotation::metric, AcuityNotation::imperial,
                                                       AcuityNotation::decimal, AcuityNotation::logMar};
    for (std::size_t i = 0; i < kNotations.size(); ++i) {
      // The notation and the value go into the name because the line alone would give four rows
      // the same name.
      const QString name = QStringLiteral("%1, %2 %3").arg(line, toString(kNotations[i]).c_str()).arg(values[i]);
      QTest::newRow(qPrintable(name)) << kNotations[i] << values[i] << category;
    }
  }
};

// Hands the command line to qExec, so QTest options given to the program reach this suite as well.
int runZoduzaMathReferenceTest(int argc, char** argv) {
  ZoduzaMathReferenceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "zoduza_math_reference_test.moc"
