// The prescription calculators: transposition, spherical equivalent, crossed cylinders and
// lens position, from their defaults to their edges.
#include <QSignalSpy>
#include <QtTest>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "math/zoduza_math.h"
#include "models/crossed_cyl_model.h"
#include "models/lens_position_model.h"
#include "models/spherical_equivalent_model.h"
#include "models/transposition_model.h"

// The models keep exact values and leave rounding to whoever displays them, so many checks compare
// the same figure with and without roundTo. Expected texts use the true minus sign, not a hyphen,
// because that is what the formatters write.
class PrescriptionModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Transposing adds the cylinder to the sphere, flips the cylinder's sign and turns the axis by
  // 90: −2 + 1 = −1, +1 becomes −1, and 90 becomes 180. The spherical equivalent, −2 + 1 / 2 =
  // −1.50, is the same for both forms.
  void shouldTransposeTheDefaults() {
    const TranspositionModel model;
    const TranspositionModel::Result r = model.result().value();
    QCOMPARE(rxText(r.transposed), "−1.00 / −1.00 × 180");
    QCOMPARE(QString(TranspositionModel::formKey(r.transposed)), "oc_minus_cyl_form");
    QCOMPARE(QString(TranspositionModel::formKey(r.original)), "oc_plus_cyl_form");
    QCOMPARE(fD(ZoduzaMath::roundTo(r.sphericalEquivalent)), "−1.50");
    QCOMPARE(fD(r.sphericalEquivalent), "−1.50");
    QCOMPARE(model.copyText().value(),
             "Original: −2.00 / +1.00 × 90\nTransposed: −1.00 / −1.00 × 180\nSpherical equivalent: −1.50 D");
  }

  // Axes run from 1 to 180, so 0 is stored as 180 in the original too, not just in the transposed
  // form, whose axis then comes out as 90.
  void shouldReadAnAxisOfZeroAs180() {
    TranspositionModel model;
    model.setPrescription({-2.0, 1.0, 0.0});
    QCOMPARE(model.result()->original.axis, 180.0);
    QCOMPARE(model.result()->transposed.axis, 90.0);
  }

  // With no cylinder there is neither a plus nor a minus form, so formKey returns null and callers
  // must check for that before using it as a key. The text ends in DS and leaves out the axis.
  void shouldKeepASphereSpherical() {
    TranspositionModel model;
    model.setPrescription({-2.0, 0.0, 90.0});
    const TranspositionModel::Result r = model.result().value();
    QVERIFY(TranspositionModel::formKey(r.original) == nullptr);
    QVERIFY(TranspositionModel::formKey(r.transposed) == nullptr);
    QVERIFY(model.copyText()->contains("−2.00 DS\n"));
  }

  void shouldDropEveryResultWhenAnInputEmpties_data() {
    QTest::addColumn<EyeRx>("rx");
    QTest::newRow("no sphere") << EyeRx{std::nullopt, 1.0, 90.0};
    QTest::newRow("no cylinder") << EyeRx{-2.0, std::nullopt, 90.0};
    QTest::newRow("no axis") << EyeRx{-2.0, 1.0, std::nullopt};
  }

  // An axis is required even though the spherical equivalent doesn't depend on it. The signal
  // count also shows that a new prescription is announced once, and that setting an equal one is
  // silent, which avoids needless refreshes.
  void shouldDropEveryResultWhenAnInputEmpties() {
    QFETCH(EyeRx, rx);
    TranspositionModel model;
    const QSignalSpy changes(&model, &CalcModel::changed);
    model.setPrescription(rx);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!model.result());
    QVERIFY(!model.copyText());
    model.setPrescription(rx);
    QCOMPARE(changes.count(), 1);
  }

  // The limit on the cylinder is 0.75 inclusive and is tested on the exact value. Both −0.75 and
  // −0.76 give an equivalent that rounds to −2.50 (−2.375 and −2.38), so the rounded figure can't
  // be used to decide.
  void shouldJudgeTheSphericalEquivalent_data() {
    QTest::addColumn<double>("cyl");
    QTest::addColumn<QString>("equivalent");
    QTest::addColumn<bool>("serves");
    QTest::newRow("defaults") << -1.5 << "−2.75" << false;
    QTest::newRow("0.75 still serves") << -0.75 << "−2.50" << true;
    QTest::newRow("0.76 does not") << -0.76 << "−2.50" << false;
  }

  void shouldJudgeTheSphericalEquivalent() {
    QFETCH(double, cyl);
    QFETCH(QString, equivalent);
    QFETCH(bool, serves);
    SphericalEquivalentModel model;
    model.setCyl(cyl);
    const SphericalEquivalentModel::Result r = model.result().value();
    QCOMPARE(fD(ZoduzaMath::roundTo(r.sphericalEquivalent)), equivalent);
    QCOMPARE(r.equivalentServes, serves);
    // The default sphere is −2.00, and the meridian perpendicular to the axis carries sphere plus
    // cylinder.
    QCOMPARE(r.perpendicularMeridian, -2.0 + cyl);
  }

  void shouldCopyTheSphericalEquivalentWithItsExactValue() {
    QCOMPARE(SphericalEquivalentModel().copyText().value(), "Spherical equivalent: −2.75 D (−2.75)");
    SphericalEquivalentModel model;
    model.setSph(std::nullopt);
    QVERIFY(!model.result());
  }

  // Each lens becomes three numbers that can simply be added: the spherical equivalent and two
  // cylinder components. A gives 0.5, −0.5, 0 and B gives −1, 0, 0.5, so the sum is −0.5, −0.5,
  // 0.5. The cylinder is twice the length of the last two, 1.41, and the sphere is −0.5 + 0.71 =
  // +0.21.
  void shouldCrossTheDefaultCylinders() {
    const CrossedCylModel model;
    const CrossedCylModel::Result r = model.result().value();
    QCOMPARE(rxText(r.exact), "+0.21 / −1.41 × 68");
    QCOMPARE(fixed(r.exact.axis, 1), "67.5");
    // Sphere and cylinder go to quarter steps and the axis to a whole degree, 67.5 to 68. The plus
    // form follows from the rounded values: 0.25 − 1.50 = −1.25.
    QCOMPARE(rxText(r.rounded), "+0.25 / −1.50 × 68");
    QCOMPARE(rxText(r.plusCylinder), "−1.25 / +1.50 × 158");
    QCOMPARE(fD(r.roundedSphericalEquivalent), "−0.50");
    QCOMPARE(CrossedCylModel::vectorCells(r.a), QStringList({"0.500", "−0.500", "0.000"}));
    QCOMPARE(CrossedCylModel::vectorCells(r.b), QStringList({"−1.000", "0.000", "0.500"}));
    QCOMPARE(CrossedCylModel::vectorCells(r.exact), QStringList({"−0.500", "−0.500", "0.500"}));
    QCOMPARE(model.copyText().value(),
             "Lens A: +1.00 / −1.00 × 90\nLens B: −0.50 / −1.00 × 45\nCombined: +0.25 / −1.50 × 68");
  }

  // The sign is decided after rounding to three decimals. −0.0004 becomes zero and must not appear
  // as minus zero, while −0.0005 rounds away from zero and keeps its minus.
  void shouldWriteVectorCells_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("cell");
    QTest::newRow("zero") << 0.0 << "0.000";
    QTest::newRow("negative below half a unit") << -0.0004 << "0.000";
    QTest::newRow("negative half a unit") << -0.0005 << "−0.001";
    QTest::newRow("positive has no sign") << 0.25 << "0.250";
  }

  void shouldWriteVectorCells() {
    QFETCH(double, x);
    QFETCH(QString, cell);
    QCOMPARE(CrossedCylModel::vectorCell(x), cell);
  }

  // An axis missing from lens B removes the combined result but leaves lens A's entries as they
  // were.
  void shouldNeedBothLensesToCross() {
    CrossedCylModel model;
    model.setLens(CrossedCylModel::Lens::b, {-0.5, -1.0, std::nullopt});
    QVERIFY(!model.result());
    QVERIFY(!model.copyText());
    QCOMPARE(model.lens(CrossedCylModel::Lens::a), (EyeRx{1.0, -1.0, 90.0}));
  }

  // These figures match a 10 mm move away from the eye: the effective power is 3 / (1 − 0.03) =
  // 3.09, and the power that makes up for it is 3 / (1 + 0.03) = 2.91. Both round to +3.00 in
  // quarter steps, so the copied text gives the exact values.
  void shouldMoveTheDefaultLens() {
    const LensPositionModel model;
    const LensPositionModel::Result r = model.result().value();
    QCOMPARE(fD(r.effective), "+3.09");
    QCOMPARE(fD(ZoduzaMath::roundTo(r.effective)), "+3.00");
    QCOMPARE(fD(r.change), "+0.09");
    QCOMPARE(fD(r.compensating), "+2.91");
    QCOMPARE(fD(ZoduzaMath::roundTo(r.compensating)), "+3.00");
    QCOMPARE(model.copyText().value(), "Lens power: +3.00 D\nEffective power: +3.09 D\nPower to prescribe: +2.91 D");
  }

  // Moving the other way swaps the two figures, so the effective power drops to +2.91 and the
  // change becomes negative.
  void shouldMoveALensTowardTheEye() {
    LensPositionModel model;
    model.setAway(false);
    QCOMPARE(fD(model.result()->effective), "+2.91");
    QVERIFY(model.result()->change < 0);
  }

  // A +10.00 D lens focuses at 100 mm, exactly the distance it is moved, so the divisor 1 − 0.1 ×
  // 10 is zero. The model reports this as an invalid combination and returns no infinite power.
  void shouldRefuseALensThatWouldFocusAtItsNewPlace() {
    LensPositionModel model;
    model.setPower(10);
    model.setMovement(100);
    QVERIFY(!model.result());
    QVERIFY(model.isInvalidCombination());
    QVERIFY(!model.copyText());
  }

  void shouldKeepAPlanoLensPlano() {
    LensPositionModel model;
    model.setPower(0);
    const LensPositionModel::Result r = model.result().value();
    QCOMPARE(r.effective, 0.0);
    QCOMPARE(r.compensating, 0.0);
    QVERIFY(r.change >= 0);
  }

  // An empty power also gives no result, but it isn't an invalid combination. The two must stay
  // distinct, so that an unfinished entry isn't reported as an impossible lens.
  void shouldShowNothingWhileThePowerIsOnlyASign() {
    LensPositionModel model;
    model.setPower(std::nullopt);
    QVERIFY(!model.result());
    QVERIFY(!model.isInvalidCombination());
  }
};

int runPrescriptionModelsTest(int argc, char** argv) {
  PrescriptionModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "prescription_models_test.moc"
