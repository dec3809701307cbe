// The vertex distance, spectacle-to-contact-lens and keratometry calculators.
#include <QSignalSpy>
#include <QtTest>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "models/contact_lens_model.h"
#include "models/keratometry_model.h"
#include "models/vertex_model.h"

using Eye = VertexModel::Eye;

// Checks three models that convert lens powers or corneal radii. Each test builds its own model,
// changes a distance, an eye or a unit, and reads the results together with the text meant for
// copying. The vertex and contact lens models hold two eyes that share one distance: an incomplete
// eye drops out alone, while a missing distance removes both. The keratometry tests follow two K
// values through unit switches and into the class of the mean.
class ContactLensModelsTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldCompensateBothEyesByDefault() {
    const VertexModel model;
    QVERIFY(model.result(Eye::right).has_value());
    QVERIFY(model.result(Eye::left).has_value());
    QCOMPARE(fixed(model.shift().value(), 1), "12.0");
    QCOMPARE(model.shiftText().value(), "The lens moves " + ltr("12.0") + " mm closer to the eye.");
    // The strongest meridian counts, not the sphere: −8.00 with a cylinder of −1.00 reaches 9.00.
    QCOMPARE(model.largestPower(), 9.0);
    QVERIFY(model.isSignificant());
    QCOMPARE(model.copyText().value(), "Right eye: −7.25 / −0.75 × 180\nLeft eye: −7.00 / −0.75 × 170");
  }

  void shouldPairTheDistancesOfEachMode_data() {
    QTest::addColumn<VertexMode>("mode");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("spectacle to cornea") << VertexMode::specToCl << 12.0 << 0.0;
    QTest::newRow("cornea to spectacle") << VertexMode::clToSpec << 0.0 << 12.0;
    QTest::newRow("custom") << VertexMode::custom << 12.0 << 14.0;
  }

  void shouldPairTheDistancesOfEachMode() {
    QFETCH(VertexMode, mode);
    QFETCH(double, from);
    QFETCH(double, to);
    VertexModel model;
    model.setMode(mode);
    // The mode decides which stored distances form the pair; the side at the cornea is 0.
    QCOMPARE(model.distances(), std::optional(std::pair(from, to)));
    // Changing the mode must not overwrite the stored distances, so switching back finds the
    // earlier entries.
    QCOMPARE(model.distance(), 12.0);
    QCOMPARE(model.toDistance(), 14.0);
  }

  void shouldLeaveThePowersAloneForEqualDistances() {
    VertexModel model;
    model.setMode(VertexMode::custom);
    model.setToDistance(12);
    QCOMPARE(model.shift(), 0.0);
    QCOMPARE(model.shiftText().value(), "Both distances are equal: the powers stay the same.");
    // The shift is the first distance less the second, so 10 to 12 gives −2. The text expresses
    // the sign as "further" and prints the amount without it.
    model.setFromDistance(10);
    QCOMPARE(model.shiftText().value(), "The lens moves " + ltr("2.0") + " mm further from the eye.");
    model.setFromDistance(12);
    QCOMPARE(rxText(model.result(Eye::right)->rounded()), "−8.00 / −1.00 × 180");
  }

  void shouldDropBothEyesWithoutADistance() {
    VertexModel model;
    model.setDistance(std::nullopt);
    QVERIFY(!model.result(Eye::right));
    QVERIFY(!model.result(Eye::left));
    QVERIFY(!model.shift());
    QVERIFY(!model.shiftText());
    QVERIFY(!model.copyText());
    // Significance depends on the entered powers alone, so it holds even when nothing can be
    // computed.
    QVERIFY(model.isSignificant());
  }

  void shouldDropOnlyTheEyeWithAnEmptyAxis() {
    VertexModel model;
    model.setEye(Eye::right, {-8.0, -1.0, std::nullopt});
    QVERIFY(!model.result(Eye::right));
    QVERIFY(model.result(Eye::left).has_value());
    // The incomplete right eye no longer counts, which leaves the left eye's 7.50 + 0.75 = 8.25.
    QCOMPARE(model.largestPower(), 8.25);
    QCOMPARE(model.copyText().value(), "Left eye: −7.00 / −0.75 × 170");
  }

  void shouldCallLowPowersMinor() {
    VertexModel model;
    model.setEye(Eye::right, {-2.0, -1.0, 180.0});
    model.setEye(Eye::left, {3.75, 0.0, 180.0});
    QVERIFY(!model.isSignificant());
    // The cylinder raises the stronger meridian from 3.75 to 4.00, and that is already enough to
    // be significant.
    model.setEye(Eye::left, {3.75, 0.25, 180.0});
    QVERIFY(model.isSignificant());
  }

  void shouldAdviseTheContactLensForm_data() {
    QTest::addColumn<double>("cyl");
    QTest::addColumn<QString>("rounded");
    QTest::addColumn<bool>("toric");
    QTest::newRow("defaults, right") << -1.25 << "−4.25 / −1.00 × 180" << true;
    // The advice is taken after compensation and rounding: a final cylinder of −0.75 is toric,
    // whereas −0.50 in the next row is not.
    QTest::newRow("rounds to -0.75") << -0.8 << "−4.25 / −0.75 × 180" << true;
    QTest::newRow("rounds to -0.50") << -0.6 << "−4.25 / −0.50 × 180" << false;
  }

  void shouldAdviseTheContactLensForm() {
    QFETCH(double, cyl);
    QFETCH(QString, rounded);
    QFETCH(bool, toric);
    ContactLensModel model;
    model.setEye(ContactLensModel::Eye::right, {-4.5, cyl, 180.0});
    const ContactLensModel::Result r = model.result(ContactLensModel::Eye::right).value();
    QCOMPARE(rxText(r.rounded), rounded);
    QCOMPARE(r.toricAdvised, toric);
  }

  void shouldCopyBothContactLenses() {
    ContactLensModel model;
    QCOMPARE(model.copyText().value(),
             "Right eye: −4.25 / −1.00 × 180  (SE −4.75)\nLeft eye: −4.75 / −0.50 × 10  (SE −5.00)");
    model.setVertexDistance(std::nullopt);
    QVERIFY(!model.result(ContactLensModel::Eye::left));
    QVERIFY(!model.copyText());
  }

  void shouldClassTheDefaultCornea() {
    const KeratometryModel model;
    QCOMPARE(QString(model.result()->classKey), "oc_k_normal");
    QCOMPARE(model.copyText().value(), "K1: 7.80 mm / 43.27 D\nK2: 7.60 mm / 44.41 D\nCorneal cylinder: 1.14 D");
  }

  void shouldSwitchUnitsThereAndBack() {
    KeratometryModel model;
    const QSignalSpy changes(&model, &CalcModel::changed);
    model._switch(false);
    // The switch stores the value rounded to two decimals. Going back, 337.5 / 43.27 = 7.7999
    // rounds to 7.80 again, so no drift builds up.
    QCOMPARE(model.k1(), 43.27);
    QCOMPARE(model.k2(), 44.41);
    QCOMPARE(changes.count(), 1);
    model._switch(true);
    QCOMPARE(model.k1(), 7.8);
    QCOMPARE(model.k2(), 7.6);
    model._switch(true);
    // Choosing the unit already in use does nothing: no conversion and no signal, so the count
    // stays at 2.
    QCOMPARE(changes.count(), 2);
  }

  void shouldKeepAnEmptyKEmptyAcrossUnits() {
    KeratometryModel model;
    model.setK2(std::nullopt);
    QVERIFY(!model.result());
    QVERIFY(!model.copyText());
    model._switch(false);
    // An empty K stays empty instead of being converted as a zero, and the other K is still
    // converted.
    QVERIFY(!model.k2());
    QCOMPARE(model.k1(), 43.27);
  }

  void shouldClassTheMeanK_data() {
    QTest::addColumn<double>("meanK");
    QTest::addColumn<QString>("classKey");
    QTest::newRow("39.75 flat") << 39.75 << "oc_k_flat";
    // Both limits belong to the normal class: 40 and 48 are normal, and only values beyond them
    // are flat or steep.
    QTest::newRow("exactly 40 normal") << 40.0 << "oc_k_normal";
    QTest::newRow("exactly 48 normal") << 48.0 << "oc_k_normal";
    QTest::newRow("48.25 steep") << 48.25 << "oc_k_steep";
  }

  void shouldClassTheMeanK() {
    QFETCH(double, meanK);
    QFETCH(QString, classKey);
    KeratometryModel model;
    // Dioptres are selected first so the two K values are taken as powers. Placing them 1 D either
    // side makes their mean exactly the value of the row.
    model._switch(false);
    model.setK1(meanK - 1);
    model.setK2(meanK + 1);
    QCOMPARE(model.result()->mean, meanK);
    QCOMPARE(QString(model.result()->classKey), classKey);
  }
};

int runContactLensModelsTest(int argc, char** argv) {
  ContactLensModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "contact_lens_models_test.moc"
