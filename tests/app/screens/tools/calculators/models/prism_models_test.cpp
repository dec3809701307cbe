// The prism calculators: Prentice, resultant prism and decentration.
#include <QtTest>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "models/decentration_model.h"
#include "models/prentice_model.h"
#include "models/prism_base.h"
#include "models/resultant_prism_model.h"

using Base = DecentrationModel::Base;

// In these models a prism is a pair of signed components, horizontal and vertical. prism_base
// turns the signs into base directions, while angles are measured in one fixed sense for both
// eyes. The tests keep those two views consistent when the eye changes.
class PrismModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Prism is decentration in centimetres times power: 2.00 Δ from +4.00 D means 0.5 cm. For the
  // right eye, outward lies at 180°, which is where the resultant points.
  void shouldFindTheDefaultPrenticePrism() {
    const PrenticeModel model;
    const PrenticeModel::Result r = model.result().value();
    QCOMPARE(fPrism(r.prism.horizontal), "2.00 Δ");
    QCOMPARE(prism_base::inOut(r.prism.horizontal), "Base out");
    QCOMPARE(prism_base::upDown(r.prism.vertical), "No prism");
    QCOMPARE(fPrism(r.resultant.amount), "2.00 Δ");
    QCOMPARE(fixed(r.resultant.angle, 1), "180.0");
    QCOMPARE(fD(r.power180), "+4.00");
    QCOMPARE(fD(r.power90), "+4.00");
    QVERIFY(r.plusLens);
    QCOMPARE(model.copyText().value(), "Lens: +4.00 DS (Right eye)\nHorizontal prism: 2.00 Δ Base out\n"
                                       "Vertical prism: 0.00 Δ No prism\nResultant prism: 2.00 Δ @ 180.0°");
  }

  // Out is toward the temple, which lies on opposite sides for the two eyes. The base direction
  // therefore stays the same, and the angle turns from 180° to 0°.
  void shouldTurnTheAngleButNotTheBaseForTheLeftEye() {
    PrenticeModel model;
    model.setRightEye(false);
    const PrenticeModel::Result r = model.result().value();
    QCOMPARE(prism_base::inOut(r.prism.horizontal), "Base out");
    QCOMPARE(fixed(r.resultant.angle, 1), "0.0");
  }

  // Flipping the vertical direction can only change the sign of a zero, and the text must still
  // read as no prism, not as base up or base down.
  void shouldFindNoVerticalPrismForNoVerticalDecentration() {
    PrenticeModel model;
    model.setMovedUp(false);
    QCOMPARE(prism_base::upDown(model.result()->prism.vertical), "No prism");
  }

  // A cylinder has no power along its axis and full power across it. With the axis at 90, the 180
  // meridian gets −2.00 and the 90 meridian gets 0.00, written without a minus sign.
  void shouldGiveTheMeridianPowersOfACylinder() {
    PrenticeModel model;
    model.setPrescription({0.0, -2.0, 90.0});
    const PrenticeModel::Result r = model.result().value();
    QCOMPARE(fD(r.power180), "−2.00");
    QCOMPARE(fD(r.power90), "0.00");
    QVERIFY(!r.plusLens);
  }

  // The components combine as the sides of a right triangle: √(3² + 2²) = 3.61, and the angle
  // whose tangent is 2 / 3 is 33.7°. For the right eye, base in lies at 0°.
  void shouldCombineTheDefaultPrisms() {
    const ResultantPrismModel model;
    const ResultantPrismModel::Result r = model.result().value();
    QCOMPARE(fPrism(r.resultant.amount), "3.61 Δ");
    QCOMPARE(fixed(r.resultant.angle, 1), "33.7");
    QCOMPARE(ResultantPrismModel::directionText(r.components), "Base up + Base in");
    QVERIFY(model.compassAngle().has_value());
    QCOMPARE(model.copyText().value(), "Resultant prism: 3.61 Δ @ 33.7° (Right eye)\n"
                                       "Horizontal prism: 3.00 Δ Base in\nVertical prism: 2.00 Δ Base up");
  }

  // Splitting the default 4 Δ at 30° gives 4 × cos 30° = 3.46 across and 4 × sin 30° = 2.00 up.
  // For the left eye only the horizontal base changes, from in to out.
  void shouldSplitAPrism_data() {
    QTest::addColumn<bool>("rightEye");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::newRow("right eye") << true << 30.0 << "3.46 Δ Base in" << "2.00 Δ Base up";
    QTest::newRow("left eye") << false << 30.0 << "3.46 Δ Base out" << "2.00 Δ Base up";
    QTest::newRow("360 is 0") << true << 360.0 << "4.00 Δ Base in" << "0.00 Δ No prism";
  }

  void shouldSplitAPrism() {
    QFETCH(bool, rightEye);
    QFETCH(double, angle);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    ResultantPrismModel model;
    // With combining off, amount and angle are the inputs and the components are worked out from
    // them.
    model.setCombining(false);
    model.setRightEye(rightEye);
    model.setAngle(angle);
    const ResultantPrismModel::Result r = model.result().value();
    QCOMPARE(fPrism(r.components.horizontal) + " " + prism_base::inOut(r.components.horizontal), horizontal);
    QCOMPARE(fPrism(r.components.vertical) + " " + prism_base::upDown(r.components.vertical), vertical);
    // An entered 360° must come back as 0°, so the resultant's angle stays below a full turn.
    QVERIFY(r.resultant.angle < 360);
  }

  // Each mode has its own inputs, and switching converts nothing. A horizontal of 1.5 and an
  // amount of 6 are both still there afterwards, unlike in models whose switch carries a value
  // across.
  void shouldKeepEachModesValuesAcrossSwitches() {
    ResultantPrismModel model;
    model.setHorizontal(1.5);
    model.setCombining(false);
    model.setAmount(6);
    model.setCombining(true);
    QCOMPARE(model.horizontal(), 1.5);
    model.setCombining(false);
    QCOMPARE(model.amount(), 6.0);
    QCOMPARE(model.angle(), 30.0);
  }

  // The resultant here is about 0.002 Δ, which displays as 0.00, so an arrow would point along a
  // prism that can't be seen. The copied text still has its angle, and the direction text is
  // empty, not the words for no prism.
  void shouldShowNoCompassArrowForNoPrism() {
    ResultantPrismModel model;
    model.setHorizontal(0.001);
    model.setVertical(0.002);
    QVERIFY(!model.compassAngle());
    QVERIFY(model.copyText()->contains("@"));
    QCOMPARE(ResultantPrismModel::directionText(model.result()->components), "");
  }

  // Decentration is prism divided by power: the default 2 Δ over 4 D is 0.5 cm, or 5.0 mm. The
  // distance is given without a sign. A plus lens moves toward the wanted base, and a minus lens
  // moves the opposite way.
  void shouldDecentreForAPrism_data() {
    QTest::addColumn<double>("power");
    QTest::addColumn<Base>("base");
    QTest::addColumn<QString>("decentration");
    QTest::addColumn<Base>("move");
    QTest::addColumn<bool>("plusLens");
    QTest::newRow("defaults") << 4.0 << Base::inward << "5.0 mm" << Base::inward << true;
    QTest::newRow("minus lens moves away from the base") << -4.0 << Base::inward << "5.0 mm" << Base::outward
                                                         << false;
    QTest::newRow("base down with a minus lens") << -4.0 << Base::down << "5.0 mm" << Base::up << false;
    QTest::newRow("base up with a plus lens") << 4.0 << Base::up << "5.0 mm" << Base::up << true;
  }

  void shouldDecentreForAPrism() {
    QFETCH(double, power);
    QFETCH(Base, base);
    QFETCH(QString, decentration);
    QFETCH(Base, move);
    QFETCH(bool, plusLens);
    DecentrationModel model;
    model.setPower(power);
    model.setBase(base);
    const DecentrationModel::Result r = model.result().value();
    QCOMPARE(fMm(r.decentration), decentration);
    QCOMPARE(r.move, move);
    QCOMPARE(r.plusLens, plusLens);
    // Each row gives exactly 5.0 mm, so this holds the limit itself outside the warning.
    QVERIFY(!r.large);
  }

  void shouldDescribeTheDefaultMove() {
    const DecentrationModel model;
    QCOMPARE(DecentrationModel::moveText(model.result()->move), "Move the optical centre inward");
    QCOMPARE(model.copyText().value(), "Decentration: 5.0 mm — Move the optical centre inward");
  }

  // 2.25 / 4 = 0.5625 cm, about 5.6 mm, which is just past the 5 mm limit.
  void shouldWarnOnlyAboveFiveMillimetres() {
    DecentrationModel model;
    model.setPrism(2.25);
    QVERIFY(model.result()->large);
  }

  // Zero power would mean dividing by zero: no movement produces prism in a plano meridian.
  // isPlano explains the missing result only while a prism is entered; with the prism empty, the
  // cause is an unfinished entry and isPlano is false.
  void shouldRefuseToDecentreAPlanoMeridian() {
    DecentrationModel model;
    model.setPower(0);
    QVERIFY(!model.result());
    QVERIFY(model.isPlano());
    QVERIFY(!model.copyText());
    model.setPrism(std::nullopt);
    QVERIFY(!model.isPlano());
  }
};

int runPrismModelsTest(int argc, char** argv) {
  PrismModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "prism_models_test.moc"
