// The blank-size, thickness and base-curve calculators.
#include <QtTest>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "models/base_curve_model.h"
#include "models/blank_size_model.h"
#include "models/thickness_model.h"
#include "../reference_sources.h"

namespace {


// Gives the bars' thicknesses as text to one decimal, in bar order, so a test can compare the
// whole comparison row at once. A bar with no thickness becomes a dash and keeps its place, which
// keeps the later cells lined up with their indices.
QStringList barThicknesses(const ThicknessModel::Result& result) {
  QStringList cells;
  for (const ThicknessModel::Bar& bar : result.bars) {
    cells << (bar.thickness ? fixed(*bar.thickness, 1) : QStringLiteral("—"));
  }
  return cells;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds a fresh model and sets only the inputs it is about, so the other
// figures rest on the model's defaults. Changing a default therefore shifts expected values in
// several tests here.
class LensModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Half the 70 mm frame PD is 35 mm, and 3 mm of inward decentration puts each pupil at 32 mm.
  // The 64 mm minimum is then raised to the next standard size, 65.
  void shouldSizeTheDefaultBlank() {
    const BlankSizeModel model;
    const BlankSizeModel::Result r = model.result().value();
    QCOMPARE(fMm(r.framePd), "70.0 mm");
    QCOMPARE(BlankSizeModel::_dec(r.right.decentration), ltr("3.0 mm") + " in");
    QCOMPARE(fMm(r.right.minimumBlank), "64.0 mm");
    QCOMPARE(r.right.standardBlank, 65);
    QCOMPARE(model.copyText().value(), "Frame PD: 70.0 mm\nMinimum blank size: 64.0 mm (" + ltr("3.0 mm") + " in)");
  }

  // Traced: 50 + 20 gives a frame PD of 70, so the decentration is still 3 mm. The minimum is the
  // effective diameter plus twice the decentration plus 2 mm: 50 + 6 + 2 = 58, which goes up to
  // the 60 blank.
  void shouldSizeTheReferenceBlank() {
    BlankSizeModel model;
    model.setEyeSize(50);
    model.setBridge(20);
    model.setEffectiveDiameter(50);
    const BlankSizeModel::Result r = model.result().value();
    QVERIFY2(fMm(r.right.minimumBlank) == "58.0 mm" && r.right.standardBlank == 60, qPrintable(kDispensing));
  }

  void shouldSizeEachEyeApartWhenMonocular() {
    BlankSizeModel model;
    model.setMonocular(true);
    model.setLeftPd(30);
    // The left pupil at 30 mm lies 5 mm inside the 35 mm half frame PD. That is 2 mm more than on
    // the right, and since decentration counts twice, the left blank needs 4 mm more: 68 against
    // 64.
    const BlankSizeModel::Result r = model.result().value();
    QCOMPARE(BlankSizeModel::_dec(r.left.decentration), ltr("5.0 mm") + " in");
    QCOMPARE(fMm(r.right.minimumBlank), "64.0 mm");
    QCOMPARE(fMm(r.left.minimumBlank), "68.0 mm");
    QCOMPARE(r.right.standardBlank, 65);
    QCOMPARE(r.left.standardBlank, 70);
    QCOMPARE(model.copyText().value(), "Frame PD: 70.0 mm\nRight eye: Minimum blank size: 64.0 mm (" + ltr("3.0 mm") +
                                           " in)\nLeft eye: Minimum blank size: 68.0 mm (" + ltr("5.0 mm") + " in)");
    // An empty left PD removes the whole result, the right eye's included, but only while the PDs
    // are entered per eye. Turning that off brings the result back without the left PD being
    // filled in again.
    model.setLeftPd(std::nullopt);
    QVERIFY(!model.result());
    model.setMonocular(false);
    QVERIFY(model.result().has_value());
  }

  // Positive is inward and negative outward. The direction word depends on the rounded figure:
  // −0.04 rounds to 0.0 and so gets neither a sign nor a direction, while 0.05 rounds up to 0.1
  // and is written as inward.
  void shouldWriteDecentrations_data() {
    QTest::addColumn<double>("mm");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0.0 << "0.0 mm";
    QTest::newRow("below a twentieth outward") << -0.04 << "0.0 mm";
    QTest::newRow("outward") << -2.0 << ltr("2.0 mm") + " out";
    QTest::newRow("inward") << 0.05 << ltr("0.1 mm") + " in";
  }

  void shouldWriteDecentrations() {
    QFETCH(double, mm);
    QFETCH(QString, text);
    QCOMPARE(BlankSizeModel::_dec(mm), text);
  }

  // With 3 mm of decentration the minimum is 84 + 6 + 2 = 92 mm, past the largest standard size.
  // The result itself still exists; only its standard blank is empty, so callers must check that
  // field separately.
  void shouldOfferNoStandardBlankAbove85() {
    BlankSizeModel model;
    model.setEffectiveDiameter(84);
    QVERIFY(!model.result()->right.standardBlank);
  }

  // The edge is the 2.0 mm centre plus the sag over half the diameter. At index 1.60 and −7.00 D
  // the radius is 600 / 7 = 85.7 mm, and at 32.5 mm from the axis the sag is 6.4 mm, hence 8.4.
  void shouldEstimateTheDefaultThickness() {
    const ThicknessModel model;
    QCOMPARE(model.strongestMeridian(), -7.0);
    QVERIFY(model.isMinusLens());
    const ThicknessModel::Result r = model.result().value();
    QCOMPARE(fMm(r.thickness.centre), "2.0 mm");
    QCOMPARE(fMm(r.thickness.edge), "8.4 mm");
    // Saving is a percentage of the thickness at index 1.5, the first bar: (9.8 − 8.4) / 9.8 is
    // about 14. The thickest bar has the fraction 1.0, and the selected bar is the one for the
    // model's own index.
    QCOMPARE(fixed(r.saving, 0), "14");
    QCOMPARE(barThicknesses(r), QStringList({"9.8", "8.9", "8.4", "7.7", "7.1"}));
    QVERIFY(r.bars[2].selected);
    QCOMPARE(r.bars[0].fraction, 1.0);
    QCOMPARE(model.materialText(), "High index");
    QCOMPARE(model.copyText().value(),
             "Lens: −7.00 D, 65 mm, n = 1.60\nCentre thickness: 2.0 mm\nEdge thickness: 8.4 mm");
  }

  // For a plus lens the roles swap: the edge is held at its 1.0 mm minimum and the sag is added at
  // the centre. Here the radius is 600 / 4 = 150 mm, the sag 3.6 mm and the centre 4.6 mm.
  void shouldMeasureAPlusLensAtItsCentre() {
    ThicknessModel model;
    model.setSph(4);
    model.setCyl(0);
    QVERIFY(!model.isMinusLens());
    QCOMPARE(fMm(model.result()->thickness.centre), "4.6 mm");
    QCOMPARE(fMm(model.result()->thickness.edge), "1.0 mm");
  }

  void shouldChooseTheStrongestMeridianWhileTyping() {
    ThicknessModel model;
    model.setSph(std::nullopt);
    QCOMPARE(model.strongestMeridian(), -1.0);
    QVERIFY(!model.isValid());
    QVERIFY(!model.result());
  }

  void shouldSaveNothingAgainstItself() {
    ThicknessModel model;
    model.setIndex(1.5);
    QCOMPARE(model.result()->saving, 0.0);
  }

  // The input is valid but the geometry is impossible: at index 1.60 a −20.00 D surface has a
  // radius of 600 / 20 = 30 mm, shorter than the 40 mm half diameter, so it has no sag there.
  void shouldRefuseALensThatCannotBeMade() {
    ThicknessModel model;
    model.setSph(-20);
    model.setCyl(0);
    model.setDiameter(80);
    QVERIFY(model.isValid());
    QVERIFY(!model.result());
    QVERIFY(!model.copyText());
  }

  // At the default 65 mm the radius must exceed 32.5 mm. Index 1.60 gives 30 mm and fails, while
  // 1.74 gives 37 mm and works. With no thickness at 1.5 to compare against, the saving is 0, and
  // the bars are scaled to the thickest one that can be made.
  void shouldCompareWhereOnlyHigherIndicesCanBeMade() {
    ThicknessModel model;
    model.setSph(-20);
    model.setCyl(0);
    model.setIndex(1.74);
    const ThicknessModel::Result r = model.result().value();
    QCOMPARE(fMm(r.thickness.edge), "21.3 mm");
    QCOMPARE(r.saving, 0.0);
    QCOMPARE(barThicknesses(r), QStringList({"—", "—", "—", "27.4", "21.3"}));
    QCOMPARE(r.bars[0].fraction, 0.0);
    QCOMPARE(r.bars[3].fraction, 1.0);
  }

  // Zero power has no finite radius, so it needs its own handling: the sag is zero and both centre
  // and edge stay at the 2.0 mm minimum.
  void shouldGiveAPlanoLensItsMinimumCentre() {
    ThicknessModel model;
    model.setSph(0);
    model.setCyl(0);
    const ThicknessModel::Result r = model.result().value();
    QCOMPARE(r.thickness.centre, 2.0);
    QCOMPARE(r.thickness.edge, 2.0);
    QCOMPARE(r.saving, 0.0);
  }

  // A spherical equivalent of zero or more is added whole to +6.00: 3 + 6 = 9. A negative one is
  // halved first: −3 / 2 + 6 = 4.50. The defaults give −4.50 / 2 + 6 = 3.75, midway between half
  // steps, which goes up to 4.00.
  void shouldSuggestABaseCurve_data() {
    QTest::addColumn<double>("sph");
    QTest::addColumn<double>("cyl");
    QTest::addColumn<QString>("baseCurve");
    QTest::addColumn<bool>("plusRule");
    QTest::addColumn<bool>("tooFlat");
    QTest::addColumn<QString>("source");
    QTest::newRow("defaults, half step away from zero") << -4.0 << -1.0 << "+4.00" << false << false << "";
    QTest::newRow("SE +3.00") << 3.0 << 0.0 << "+9.00" << true << false << kDispensing;
    QTest::newRow("SE -3.00") << -3.0 << 0.0 << "+4.50" << false << false << kDispensing;
    QTest::newRow("SE exactly 0") << 0.5 << -1.0 << "+6.00" << true << false << "";
    QTest::newRow("-12.00 is flat") << -12.0 << 0.0 << "0.00" << false << true << "";
  }

  void shouldSuggestABaseCurve() {
    QFETCH(double, sph);
    QFETCH(double, cyl);
    QFETCH(QString, baseCurve);
    QFETCH(bool, plusRule);
    QFETCH(bool, tooFlat);
    QFETCH(QString, source);
    BaseCurveModel model;
    model.setSph(sph);
    model.setCyl(cyl);
    const BaseCurveModel::Result r = model.result().value();
    // The failure message shows the figure obtained and, where a row has one, the source the
    // expected value was taken from.
    QVERIFY2(fD(r.rounded) == baseCurve, qPrintable(fD(r.rounded) + " " + source));
    QCOMPARE(r.plusRule, plusRule);
    QCOMPARE(r.tooFlat, tooFlat);
  }

  // The result keeps the exact +3.75, while the copied text gives the value rounded to a half
  // step.
  void shouldCopyTheDefaultBaseCurve() {
    const BaseCurveModel model;
    QCOMPARE(fD(model.result()->baseCurve), "+3.75");
    QCOMPARE(model.copyText().value(), "Spherical equivalent: −4.50 D\nBase curve: +4.00 D");
  }
};

// Returns what qExec returns, which is zero when the tests pass, so that the caller can add up
// several suites.
int runLensModelsTest(int argc, char** argv) {
  LensModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "lens_models_test.moc"
