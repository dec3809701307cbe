// The edges of the optics formulas: rounding, signs, axis wrap-around and absent answers.
#include <QtTest>
#include <cmath>

#include "math/fixed_point.h"
#include "math/zoduza_math.h"
#include "zoduza_math_tests.h"

namespace {

// Decodes UTF-8, so a U+2212 minus in a result matches the one typed in the expected literals.
QString text(const std::string& s) {
  return QString::fromStdString(s);
}

// -0.0 == 0 is true, so the comparison alone would let a negative zero through; signbit tells the
// two apart.
bool isPositiveZero(double x) {
  return x == 0 && !std::signbit(x);
}

}  // namespace

// QTest fills a table from each slot ending in _data, then runs the slot of the same name once for
// every row. QFETCH finds a column by its name and type, so both must match the addColumn call.
// Q_OBJECT stands in a .cpp file here, which is why the .moc include at the end has to stay.
class ZoduzaMathEdgeTest : public QObject {
  Q_OBJECT

 private slots:
  // Ties are judged on the value the double really holds, not on the decimal typed here. 0.625 is
  // stored exactly and is a true tie, so it gives 0.63; 1.005 is stored just below its tie and
  // gives 1.00.
  void shouldWriteFixedPointRoundingTiesAwayFromZero_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.625 is exact in binary") << 0.625 << 2 << "0.63";
    QTest::newRow("-0.625 away from zero") << -0.625 << 2 << "-0.63";
    QTest::newRow("1.005 is 1.00499... in binary") << 1.005 << 2 << "1.00";
    // Scaling before rounding would break this row: 2.675 * 100 comes out as exactly 267.5 in
    // double arithmetic, and that false tie would give 2.68.
    QTest::newRow("2.675 is 2.67499... in binary") << 2.675 << 2 << "2.67";
    QTest::newRow("0.125 exact, one decimal") << 0.125 << 1 << "0.1";
    QTest::newRow("0.25 exact, one decimal") << 0.25 << 1 << "0.3";
    QTest::newRow("2.5 exact, no decimals") << 2.5 << 0 << "3";
    QTest::newRow("-2.5 exact, no decimals") << -2.5 << 0 << "-3";
    // The carry lengthens the integer part: 9.996 becomes 10.00, so the digit count cannot be
    // fixed before rounding.
    QTest::newRow("carry into the integer") << 9.996 << 2 << "10.00";
    QTest::newRow("9.995 is 9.99499... in binary") << 9.995 << 2 << "9.99";
    QTest::newRow("carry past every nine") << 99.96 << 1 << "100.0";
    // The sign has to be settled after rounding; taken from the input, it would print -0.00.
    QTest::newRow("tiny negative has no sign") << -0.004 << 2 << "0.00";
    QTest::newRow("negative zero has no sign") << -0.0 << 1 << "0.0";
    QTest::newRow("large value") << 123456789.125 << 2 << "123456789.13";
  }

  void shouldWriteFixedPointRoundingTiesAwayFromZero() {
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(text(fixed_point::write(x, decimals)), expected);
  }

  // Zeros go only from behind a decimal point, and the point goes with them once nothing follows
  // it. Without that limit "100" would shrink to "1", and "10.0" would lose the zero of its
  // integer.
  void shouldTrimTrailingZeros_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one zero") << "12.50" << "12.5";
    QTest::newRow("point goes too") << "12.00" << "12";
    QTest::newRow("zeros of the integer stay") << "10.0" << "10";
    QTest::newRow("no point") << "100" << "100";
    QTest::newRow("nothing to trim") << "7.5" << "7.5";
  }

  void shouldTrimTrailingZeros() {
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(text(fixed_point::trimZeros(written.toStdString())), expected);
  }

  // A power carries its sign even when positive, except where the written figure is zero. The sign
  // follows the rounded value: 0.004 gives a bare 0.00, while 0.005, stored a hair above the tie,
  // gives +0.01. Negative powers use U+2212 unless ascii is set.
  void shouldFormatPowers_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plus") << 1.5 << false << 2 << "+1.50";
    QTest::newRow("minus sign") << -0.25 << false << 2 << "−0.25";
    QTest::newRow("0.004 unsigned") << 0.004 << false << 2 << "0.00";
    QTest::newRow("-0.004 unsigned") << -0.004 << false << 2 << "0.00";
    QTest::newRow("0.005 rounds up") << 0.005 << false << 2 << "+0.01";
    QTest::newRow("-1 with U+2212") << -1.0 << false << 2 << "−1.00";
    QTest::newRow("-1 ascii") << -1.0 << true << 2 << "-1.00";
    QTest::newRow("no decimals") << 2.4 << false << 0 << "+2";
    // The zero test depends on the decimals asked for: 0.0005 would be an unsigned 0.00 with two
    // decimals but is +0.001 with three.
    QTest::newRow("three decimals keep 0.0005") << 0.0005 << false << 3 << "+0.001";
    QTest::newRow("three decimals drop 0.0004") << -0.0004 << false << 3 << "0.000";
    QTest::newRow("tie exact in binary") << -0.625 << false << 2 << "−0.63";
    QTest::newRow("tie below in binary") << 1.005 << false << 2 << "+1.00";
  }

  void shouldFormatPowers() {
    QFETCH(double, x);
    QFETCH(bool, ascii);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(text(ZoduzaMath::fmtPower(x, {.ascii = ascii, .decimals = decimals})), expected);
  }

  // The expected values follow from rounding x / step half away from zero and multiplying back:
  // -0.375 / 0.25 = -1.5 goes to -2 steps, which is -0.5, and 6.75 / 0.5 = 13.5 goes to 14 steps,
  // which is 7.
  void shouldRoundToLensSteps_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    // -0.1 / 0.25 = -0.4 rounds to a negative zero unless the sign is cleared.
    QTest::newRow("-0.1 to positive zero") << -0.1 << 0.25 << 0.0;
    QTest::newRow("0.125 half step up") << 0.125 << 0.25 << 0.25;
    QTest::newRow("-0.125 half step down") << -0.125 << 0.25 << -0.25;
    QTest::newRow("-0.375 away from zero") << -0.375 << 0.25 << -0.5;
    QTest::newRow("0.625 exact tie") << 0.625 << 0.25 << 0.75;
    QTest::newRow("1.37 nearest") << 1.37 << 0.25 << 1.25;
    QTest::newRow("6.75 in half steps") << 6.75 << 0.5 << 7.0;
    QTest::newRow("3.75 in half steps") << 3.75 << 0.5 << 4.0;
    // 0.1 / 0.05 is 2.0000000000000004 in binary: not a tie at all.
    QTest::newRow("inexact quotient") << 0.1 << 0.05 << 0.1;
    // 0.15 / 0.1 is 1.4999999999999998 in double arithmetic, so this rounds down to one step.
    QTest::newRow("0.15 in tenths is below the tie") << 0.15 << 0.1 << 0.1;
  }

  void shouldRoundToLensSteps() {
    QFETCH(double, x);
    QFETCH(double, step);
    QFETCH(double, expected);
    const double rounded = ZoduzaMath::roundTo(x, step);
    QCOMPARE(rounded, expected);
    // QCOMPARE treats -0.0 and 0.0 as equal, so the sign of a zero result needs its own check.
    if (expected == 0) {
      QVERIFY(isPositiveZero(rounded));
    }
  }

  // Axes repeat every 180 degrees and are kept from 0.5 up to and including 180: 190 becomes 10
  // and -10 becomes 170. Values under 0.5 become 180, since they would round to a written axis of
  // 0, and that meridian is written as 180.
  void shouldNormalizeAxes_data() {
    QTest::addColumn<double>("axis");
    QTest::addColumn<double>("expected");
    QTest::newRow("0") << 0.0 << 180.0;
    QTest::newRow("0.3") << 0.3 << 180.0;
    QTest::newRow("0.49") << 0.49 << 180.0;
    QTest::newRow("0.5") << 0.5 << 0.5;
    QTest::newRow("180") << 180.0 << 180.0;
    QTest::newRow("360") << 360.0 << 180.0;
    QTest::newRow("190") << 190.0 << 10.0;
    QTest::newRow("-10") << -10.0 << 170.0;
    QTest::newRow("-90") << -90.0 << 90.0;
    QTest::newRow("179.7") << 179.7 << 179.7;
    // Normalizing keeps fractions; rounding to whole degrees happens when the axis is written, as
    // the fmtAxis rows below show.
    QTest::newRow("90.25 not rounded") << 90.25 << 90.25;
    // Adding 180 to -1e-20 gives exactly 180 in double arithmetic, so the upper end must be
    // accepted as a result of the wrap.
    QTest::newRow("tiny negative") << -1e-20 << 180.0;
  }

  void shouldNormalizeAxes() {
    QFETCH(double, axis);
    QFETCH(double, expected);
    QCOMPARE(ZoduzaMath::normalizeAxis(axis), expected);
  }

  // Whole degrees with halves going up: 67.5 is written 68 and 0.5 is written 1. An axis of 0.4
  // must not be written as 0, so it reads 180.
  void shouldFormatAxes_data() {
    QTest::addColumn<double>("axis");
    QTest::addColumn<QString>("expected");
    QTest::newRow("90") << 90.0 << "90";
    QTest::newRow("0") << 0.0 << "180";
    QTest::newRow("179.6") << 179.6 << "180";
    QTest::newRow("179.5") << 179.5 << "180";
    QTest::newRow("0.4") << 0.4 << "180";
    QTest::newRow("0.5") << 0.5 << "1";
    QTest::newRow("67.5") << 67.5 << "68";
  }

  void shouldFormatAxes() {
    QFETCH(double, axis);
    QFETCH(QString, expected);
    QCOMPARE(text(ZoduzaMath::fmtAxis(axis)), expected);
  }

  void shouldFormatPrescriptions_data() {
    QTest::addColumn<Rx>("rx");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sphere and cylinder") << Rx{-2, 1, 90} << "−2.00 / +1.00 × 90";
    // A cylinder that would be written as 0.00 counts as none: the text ends in DS and the axis is
    // dropped.
    QTest::newRow("cylinder 0.004 is spherical") << Rx{-2, 0.004, 90} << "−2.00 DS";
    QTest::newRow("no cylinder") << Rx{0.5, 0, 180} << "+0.50 DS";
  }

  void shouldFormatPrescriptions() {
    QFETCH(Rx, rx);
    QFETCH(QString, expected);
    QCOMPARE(text(ZoduzaMath::fmtRx(rx)), expected);
    // Rx::toString and fmtRx must give the same text, so a change to one has to reach the other.
    QCOMPARE(text(rx.toString()), expected);
  }

  // The powers move to quarter steps: -7.3 / 0.25 = -29.2 gives -29 steps, or -7.25, and -0.82 /
  // 0.25 = -3.28 gives -3 steps, or -0.75. The axis stays at 0 and is not turned into 180 here.
  void shouldRoundOnlyPowersOfAPrescription() {
    const Rx rounded = Rx{-7.3, -0.82, 0}.rounded();
    QCOMPARE(rounded.sph, -7.25);
    QCOMPARE(rounded.cyl, -0.75);
    QCOMPARE(rounded.axis, 0.0);
  }

  // The first pass gives -1, -1, axis 90 and the second -2, +1, axis 180. The start is reached in
  // meaning but not digit for digit, because axis 0 comes back as its equal, 180.
  void shouldTransposeBackToTheStart() {
    const Rx twice = ZoduzaMath::transpose(ZoduzaMath::transpose({-2, 1, 0}));
    QCOMPARE(twice.sph, -2.0);
    QCOMPARE(twice.cyl, 1.0);
    QCOMPARE(twice.axis, 180.0);
  }

  // Changing form adds the cylinder to the sphere, flips the cylinder's sign and turns the axis by
  // 90: -2 / -1 × 180 becomes -3 / +1 × 90. A prescription already in the wanted form keeps its
  // powers.
  void shouldChooseACylinderForm_data() {
    QTest::addColumn<Rx>("rx");
    QTest::addColumn<QString>("minusForm");
    QTest::addColumn<QString>("plusForm");
    QTest::newRow("minus cylinder") << Rx{-2, -1, 0} << "−2.00 / −1.00 × 180" << "−3.00 / +1.00 × 90";
    QTest::newRow("plus cylinder") << Rx{-2, 1, 90} << "−1.00 / −1.00 × 180" << "−2.00 / +1.00 × 90";
    QTest::newRow("no cylinder") << Rx{1, 0, 0} << "+1.00 DS" << "+1.00 DS";
  }

  void shouldChooseACylinderForm() {
    QFETCH(Rx, rx);
    QFETCH(QString, minusForm);
    QFETCH(QString, plusForm);
    const Rx minus = ZoduzaMath::toMinusCyl(rx);
    const Rx plus = ZoduzaMath::toPlusCyl(rx);
    QCOMPARE(text(ZoduzaMath::fmtRx(minus)), minusForm);
    QCOMPARE(text(ZoduzaMath::fmtRx(plus)), plusForm);
    // The text cannot show a raw axis of 0, because it is written as 180 anyway; the number itself
    // has to be in range.
    QVERIFY(minus.axis >= 0.5 && minus.axis <= 180);
    QVERIFY(plus.axis >= 0.5 && plus.axis <= 180);
    if (rx.cyl == 0) {
      QCOMPARE(minus.sph, rx.sph);
      QCOMPARE(plus.sph, rx.sph);
    }
  }

  // Effective power is F / (1 - dF) with d in metres. At 2 D and 0.5 m the denominator is 1 - 1 =
  // 0, so there is no answer; at 10 D and 0.012 m it is 0.88.
  void shouldHaveNoEffectivePowerWhereTheDenominatorVanishes() {
    QVERIFY(!ZoduzaMath::effectivePower(2, 0.5).has_value());
    QCOMPARE(ZoduzaMath::effectivePower(10, 0.012).value(), 10 / 0.88);
    QVERIFY(!ZoduzaMath::effectivePowerAfterMove(10, 100).has_value());
    // One failing meridian is enough to lose the whole answer. The meridians are -4 and -2: the
    // first has the denominator 1 - 2 = -1 and could be worked out, the second has 1 - 1 = 0. The
    // next line does the same with meridians of 100 and 50 at 20 mm.
    QVERIFY(!ZoduzaMath::vertexCompensateRx({-4, 2, 90}, 0, 500).has_value());
    QVERIFY(!ZoduzaMath::contactLensFromSpectacle({100, -50, 90}, 20).has_value());
  }

  // The input is in plus form with meridians of -2 and -1. At the cornea they are about -1.95 and
  // -0.99, so the minus form is -0.99 / -0.96 with the axis turned from 90 to 180.
  void shouldKeepTheContactLensInMinusCylinderForm() {
    const Rx lens = ZoduzaMath::contactLensFromSpectacle({-2, 1, 90}, 12).value();
    QVERIFY(lens.cyl < 0);
    QCOMPARE(lens.axis, 180.0);
  }

  void shouldCrossCylindersAtTheirEdges_data() {
    QTest::addColumn<Rx>("a");
    QTest::addColumn<Rx>("b");
    QTest::addColumn<Rx>("expected");
    QTest::newRow("doubled") << Rx{0, -1, 90} << Rx{0, -1, 90} << Rx{0, -2, 90};
    // Cancelled cylinders leave no direction to compute, so the axis has to settle on 180.
    QTest::newRow("cancelled") << Rx{0, -1, 90} << Rx{0, 1, 90} << Rx{0, 0, 180};
  }

  void shouldCrossCylindersAtTheirEdges() {
    QFETCH(Rx, a);
    QFETCH(Rx, b);
    QFETCH(Rx, expected);
    const Rx combined = ZoduzaMath::combineRx(a, b);
    // Absolute tolerances are needed because some expected values are 0, where QCOMPARE's relative
    // test would reject even a residue of 1e-17.
    QVERIFY(qAbs(combined.sph - expected.sph) < 1e-12);
    QVERIFY(qAbs(combined.cyl - expected.cyl) < 1e-12);
    QVERIFY(qAbs(combined.axis - expected.axis) < 1e-9);
  }

  // For 1 / -2 × 30 the diagonal is 1 - 2·sin²30 = 0.5 and 1 - 2·cos²30 = -0.5. The two equal
  // off-diagonal terms sit at indexes 1 and 2.
  void shouldKeepThePowerMatrixSymmetric() {
    const std::array<double, 4> matrix = ZoduzaMath::powerMatrix({1, -2, 30});
    QCOMPARE(matrix[1], matrix[2]);
    QVERIFY(qAbs(matrix[0] - 0.5) < 1e-12);
    QVERIFY(qAbs(matrix[3] - -0.5) < 1e-12);
  }

  void shouldCombinePrismComponents_data() {
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("vertical");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("angle");
    QTest::newRow("base up") << 0.0 << 2.0 << 2.0 << 90.0;
    QTest::newRow("base out, right eye") << -1.0 << 0.0 << 1.0 << 180.0;
    // A prism of 1e-10 counts as nothing, so its angle is 0 and not the 90 its direction would
    // give.
    QTest::newRow("nothing") << 0.0 << 1e-10 << 0.0 << 0.0;
    // atan2 of this pair is 359.9996 degrees, which reads as 0.
    QTest::newRow("just below a full turn") << 1.0 << -std::tan(0.0004 * M_PI / 180) << 1.0 << 0.0;
  }

  void shouldCombinePrismComponents() {
    QFETCH(double, horizontal);
    QFETCH(double, vertical);
    QFETCH(double, amount);
    QFETCH(double, angle);
    const ResultantPrism prism = ZoduzaMath::combinePrism({horizontal, vertical}, true);
    QVERIFY(qAbs(prism.amount - amount) < 1e-6);
    // Against an expected 0 QCOMPARE demands exactly 0, so an angle left at 359.9996 fails here.
    QCOMPARE(prism.angle, angle);
  }

  // cos 90° is about 6e-17 in double arithmetic, which would leave a tiny horizontal part. It must
  // be cleared to a positive zero for both eyes, even though the horizontal sign is turned round
  // between them.
  void shouldSplitAVerticalPrismWithoutAHorizontalRemainder() {
    const PrismComponents components = ZoduzaMath::splitPrism({3, 90}, true);
    QVERIFY(isPositiveZero(components.horizontal));
    QCOMPARE(components.vertical, 3.0);
    QVERIFY(isPositiveZero(ZoduzaMath::splitPrism({3, 90}, false).horizontal));
  }

  // The decentration divides the prism by the lens power, so zero has no answer, and a power as
  // small as 1e-10 is treated as zero too.
  void shouldHaveNoDecentrationForAPlanoMeridian() {
    QVERIFY(!ZoduzaMath::decentrationForPrism(2, 0).has_value());
    QVERIFY(!ZoduzaMath::decentrationForPrism(2, 1e-10).has_value());
  }

  void shouldRefuseLensesThatCannotBeMade_data() {
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("index");
    QTest::addColumn<double>("lens");
    QTest::newRow("no diameter") << 0.0 << 1.5 << -2.0;
    QTest::newRow("index of air") << 60.0 << 1.0 << -2.0;
    // The surface radius is (1.6 - 1) * 1000 / 20 = 30 mm, but half the diameter is 40 mm. The sag
    // would need the square root of a negative number.
    QTest::newRow("half diameter beyond the radius") << 80.0 << 1.6 << -20.0;
  }

  void shouldRefuseLensesThatCannotBeMade() {
    QFETCH(double, diameter);
    QFETCH(double, index);
    QFETCH(double, lens);
    QVERIFY(!ZoduzaMath::lensThickness(diameter, index, 2, 1, lens).has_value());
  }

  // Without power there is no sag, so centre and edge are equal. Both take the centre minimum of
  // 2.2, not the edge minimum of 1.0.
  void shouldGiveAPlanoLensItsMinimumCentreThickness() {
    const ThicknessResult plano = ZoduzaMath::lensThickness(65, 1.6, 2.2, 1.0, 0).value();
    QCOMPARE(plano.centre, 2.2);
    QCOMPARE(plano.edge, 2.2);
  }

  // The smallest standard blank that is not below the minimum wins, so 50.2 goes up to 55. The
  // tolerance absorbs rounding noise at a limit, and above the largest size, 85, there is no
  // answer. A 0 in the blank column marks that case.
  void shouldSuggestAStandardBlank_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("blank");
    QTest::newRow("85") << 85.0 << 85;
    QTest::newRow("85 within tolerance") << 85.0000000005 << 85;
    QTest::newRow("85.1 too large") << 85.1 << 0;
    QTest::newRow("50.2") << 50.2 << 55;
    QTest::newRow("small") << 30.0 << 50;
    QTest::newRow("64") << 64.0 << 65;
  }

  void shouldSuggestAStandardBlank() {
    QFETCH(double, minimum);
    QFETCH(int, blank);
    QCOMPARE(ZoduzaMath::standardBlank(minimum), blank == 0 ? std::nullopt : std::optional<int>(blank));
  }

  void shouldPriceAtTheEdges() {
    // A margin of 100 percent would need the price 10 / (1 - 1), which does not exist. The next
    // line refuses a negative cost.
    QVERIFY(!ZoduzaMath::price(100, std::nullopt, 10, 0, 0).has_value());
    QVERIFY(!ZoduzaMath::price(std::nullopt, 50, -1, 0, 0).has_value());
    // With a cost of 0 the markup has nothing to be measured against and reads 0 instead of
    // infinity.
    QCOMPARE(ZoduzaMath::price(std::nullopt, 50, 0, 10, 18).value().markupPct, 0.0);
    // A full discount brings the net price to 0; the margin then reads 0 rather than dividing by
    // that net.
    const PriceResult giveaway = ZoduzaMath::price(std::nullopt, 100, 50, 100, 18).value();
    QCOMPARE(giveaway.net, 0.0);
    QCOMPARE(giveaway.marginPct, 0.0);
    QCOMPARE(ZoduzaMath::price(std::nullopt, std::nullopt, 50, 10, 18).value().sellingPrice, 0.0);
    // 2000 / (1 - 0.5) = 4000. The last two arguments do not change the selling price.
    const PriceResult byMargin = ZoduzaMath::price(50, std::nullopt, 2000, 10, 18).value();
    QCOMPARE(byMargin.sellingPrice, 4000.0);
  }

  void shouldConvertDioptresToCentimetres() {
    QCOMPARE(ZoduzaMath::cmFromDioptres(-2.5), 40.0);
    // Zero dioptres gives infinity rather than an empty optional, so callers must deal with it
    // before printing.
    QVERIFY(std::isinf(ZoduzaMath::cmFromDioptres(0)));
  }

  // A logMAR value is an exponent, so 0 and negative values are valid: 10^0 = 1. The other
  // notations tested here stand for ratios or angles and must be above zero.
  void shouldReadAcuityAtTheEdges() {
    QCOMPARE(ZoduzaMath::acuityFrom(AcuityNotation::logMar, 0).value().mar, 1.0);
    QVERIFY(ZoduzaMath::acuityFrom(AcuityNotation::logMar, -0.3).has_value());
    QVERIFY(!ZoduzaMath::acuityFrom(AcuityNotation::metric, 0).has_value());
    QVERIFY(!ZoduzaMath::acuityFrom(AcuityNotation::mar, -1).has_value());
    QCOMPARE(QString::fromStdString(toString(AcuityNotation::logMar)), QStringLiteral("AcuityNotation.logMar"));
  }

  // Distance is measured on the log scale. Between 6/9 and 6/12 the middle is √(9 · 12) = 10.39,
  // not 10.5, and an exact tie goes to the better line. Acuities beyond either end take the last
  // line there, 3 or 60.
  void shouldFindTheNearestChartLine_data() {
    QTest::addColumn<double>("mar");
    QTest::addColumn<double>("line");
    QTest::newRow("MAR 1") << 1.0 << 6.0;
    // 6/(6·√3) lies exactly midway between 6/9 and 6/12 on the log scale, even in binary.
    QTest::newRow("midway between 9 and 12") << std::sqrt(3.0) << 9.0;
    QTest::newRow("just past midway") << std::sqrt(3.0) * 1.000001 << 12.0;
    QTest::newRow("better than the chart") << 0.1 << 3.0;
    QTest::newRow("worse than the chart") << 50.0 << 60.0;
  }

  void shouldFindTheNearestChartLine() {
    QFETCH(double, mar);
    QFETCH(double, line);
    QCOMPARE(ZoduzaMath::nearestMetricLine({mar}), line);
  }

  void shouldPlaceBoundaryAcuities() {
    // 6/12 is a MAR of exactly 2 and still belongs to category 0; 12.5 / 6 = 2.08 is already past
    // the limit.
    QCOMPARE(ZoduzaMath::whoCategory(AcuityNotation::mar, 12.5 / 6), 1);
    QCOMPARE(ZoduzaMath::whoCategory(AcuityNotation::mar, 2), 0);
    // Decimal 0 would be a MAR of 1 / 0, so it is placed in no category at all.
    QVERIFY(!ZoduzaMath::whoCategory(AcuityNotation::decimal, 0));
  }
};

// qExec returns 0 when all passes and a non-zero count on failure, which lets main add the
// results.
int runZoduzaMathEdgeTest(int argc, char** argv) {
  ZoduzaMathEdgeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "zoduza_math_edge_test.moc"
