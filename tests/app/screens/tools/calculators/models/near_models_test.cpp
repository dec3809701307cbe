// The near PD, near addition, working distance and magnifier calculators.
#include <QtTest>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "math/zoduza_math.h"
#include "models/magnifier_model.h"
#include "models/near_add_model.h"
#include "models/near_pd_model.h"
#include "models/working_distance_model.h"

// These tests check exact figures where the model promises them and formatted text where it
// rounds. Several models here hold two ways of entering the same thing, and the tests switch
// between them to pin down which values survive.
class NearModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each eye turns in by 2 mm at 40 cm, so 32 mm becomes 30 mm. The inset is per eye, whereas the
  // difference of 4 mm is for the pair: 64 − 60.
  void shouldFindTheDefaultNearPd() {
    const NearPdModel model;
    const NearPdModel::Result r = model.result().value();
    QCOMPARE(fMm(r.nearPd), "60.0 mm");
    QCOMPARE(fMm(r.rightNear), "30.0 mm");
    QCOMPARE(fMm(r.rightPd), "32.0 mm");
    QCOMPARE(fMm(r.inset), "2.0 mm");
    QCOMPARE(fMm(r.difference), "4.0 mm");
    QCOMPARE(model.copyText().value(),
             "Distance PD: 64.0 mm\nNear PD (40 cm): 60.0 mm\nRight eye: 30.0 mm · Left eye: 30.0 mm");
  }

  // One missing monocular PD removes the result, as a total can't be formed from one eye. Going
  // back to the single PD uses the value still stored for it, so 60.0 mm returns.
  void shouldNeedBothMonocularPds() {
    NearPdModel model;
    model.setMonocular(true);
    model.setLeftPd(std::nullopt);
    QVERIFY(!model.result());
    QVERIFY(!model.copyText());
    model.setMonocular(false);
    QCOMPARE(fMm(model.result()->nearPd), "60.0 mm");
  }

  // At 50 years the minimum amplitude is 15 − 50 / 4 = 2.50 D. Half of it is kept in reserve, so
  // from the 2.50 D needed at 40 cm the addition is 2.50 − 1.25 = +1.25. The typical range comes
  // from the age band and is separate from this sum.
  void shouldSuggestTheDefaultAddition() {
    const NearAddModel model;
    const NearAddModel::Result r = model.result().value();
    QCOMPARE(fixed(r.minimumAmplitude, 2), "2.50");
    QCOMPARE(fixed(r.averageAmplitude, 2), "3.50");
    QCOMPARE(fixed(r.maximumAmplitude, 2), "5.00");
    QCOMPARE(r.amplitudeUsed, 2.5);
    QVERIFY(!r.measured);
    QCOMPARE(NearAddModel::additionText(r.suggested), "+1.25 D");
    QCOMPARE(r.typical.low, 1.75);
    QCOMPARE(r.typical.high, 2.0);
    QCOMPARE(model.highlightedBand(), std::optional<std::size_t>(2));
    QCOMPARE(model.copyText().value(), "Age: 50\nSuggested addition: +1.25 D @ 40 cm");
  }

  // A band of −1 stands for no band, since QFETCH needs a plain int here; the typical range then
  // ends at 0. The last band has no upper limit, so 80 falls in the same band as 60.
  void shouldPlaceAgesInBands_data() {
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("typicalHigh");
    QTest::addColumn<int>("band");
    QTest::newRow("30 is below every band") << 30.0 << 0.0 << -1;
    // The age field writes whole years, so a fraction counts as the whole year it shows.
    QTest::newRow("44.4 is the 44 shown") << 44.4 << 1.0 << 0;
    QTest::newRow("44.5 is the 45 shown") << 44.5 << 1.5 << 1;
    QTest::newRow("45") << 45.0 << 1.5 << 1;
    QTest::newRow("59") << 59.0 << 2.25 << 3;
    QTest::newRow("59.9 is the 60 shown") << 59.9 << 2.5 << 4;
    QTest::newRow("80 in the open band") << 80.0 << 2.5 << 4;
  }

  void shouldPlaceAgesInBands() {
    QFETCH(double, age);
    QFETCH(double, typicalHigh);
    QFETCH(int, band);
    NearAddModel model;
    model.setAge(age);
    QCOMPARE(model.result()->typical.high, typicalHigh);
    const std::optional<std::size_t> highlighted = model.highlightedBand();
    QCOMPARE(highlighted ? static_cast<int>(*highlighted) : -1, band);
  }

  // The age must be rounded before the sum, not after. At 45 the amplitude is 3.75, so 2.5 − 1.875
  // = 0.625 goes up to +0.75. Using 44.5 unrounded would give 0.5625 and so +0.50, which
  // contradicts the 45 on show.
  void shouldWorkOutTheAgeItShowsAndCopies_data() {
    QTest::addColumn<double>("age");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("addition");
    QTest::newRow("44.5 shown as 45") << 44.5 << "45" << "+0.75 D";
    QTest::newRow("45") << 45.0 << "45" << "+0.75 D";
    QTest::newRow("44.4 shown as 44") << 44.4 << "44" << "+0.50 D";
  }

  // The field, the copied text and the suggestion all speak of the same age.
  void shouldWorkOutTheAgeItShowsAndCopies() {
    QFETCH(double, age);
    QFETCH(QString, shown);
    QFETCH(QString, addition);
    NearAddModel model;
    model.setAge(age);
    // Formats through the age field's own rules, so this is the text the field would display for
    // the stored age.
    QCOMPARE(NearAddModel::ageRules()._format(model.age()), shown);
    QCOMPARE(NearAddModel::additionText(model.result()->suggested), addition);
    QCOMPARE(model.copyText().value(), "Age: " + shown + "\nSuggested addition: " + addition + " @ 40 cm");
  }

  // At 30 the amplitude is 15 − 7.5 = 7.5 D. Half of that, 3.75, already covers the 2.50 D demand,
  // so the text says so instead of showing a zero or negative addition.
  void shouldNeedNoAdditionWhenYoung() {
    NearAddModel model;
    model.setAge(30);
    QCOMPARE(model.result()->minimumAmplitude, 7.5);
    QCOMPARE(NearAddModel::additionText(model.result()->suggested), "No addition needed");
  }

  // The age formula falls below zero at 80: the minimum would be 15 − 20 = −5. Each amplitude is
  // held at 0, because a negative one would raise the addition above the full demand.
  void shouldClampAmplitudesForTheOld() {
    NearAddModel model;
    model.setAge(80);
    const NearAddModel::Result r = model.result().value();
    QCOMPARE(r.minimumAmplitude, 0.0);
    QCOMPARE(r.averageAmplitude, 0.0);
    QCOMPARE(r.maximumAmplitude, 0.0);
    QCOMPARE(fixed(NearAddModel::bandAverageAmplitude(NearAddModel::ageBands().back()), 2), "0.00");
  }

  // A measured amplitude replaces the one estimated from age: 2.50 − 4 / 2 = +0.50, against +1.25
  // from the default age. additionFor takes the amplitude first and the distance in centimetres
  // second.
  void shouldPreferTheMeasuredAmplitude() {
    NearAddModel model;
    model.setMeasuredAmplitude(4);
    QVERIFY(model.result()->measured);
    QCOMPARE(fD(model.result()->suggested), "+0.50");
    QCOMPARE(NearAddModel::additionFor(4, 40), 0.5);
  }

  void shouldShowNoBandWithoutAnAge() {
    NearAddModel model;
    model.setAge(std::nullopt);
    QVERIFY(!model.result());
    QVERIFY(!model.highlightedBand());
  }

  // The demand in dioptres is 100 divided by the distance in centimetres: 100 / 40 = 2.50.
  // nearestTask gives an index into tasks(), and it is empty when there is no distance, so it must
  // be checked before being used like this.
  void shouldWorkOutTheDefaultDistance() {
    const WorkingDistanceModel model;
    const WorkingDistanceModel::Result r = model.result().value();
    QCOMPARE(fixed(r.demand, 2), "2.50");
    QCOMPARE(fD(ZoduzaMath::roundTo(r.addition)), "+2.50");
    QCOMPARE(fD(ZoduzaMath::roundTo(r.readingPower)), "+2.50");
    QCOMPARE(QString(WorkingDistanceModel::tasks()[*model.nearestTask()].labelKey), "oc_task_reading");
    QCOMPARE(model.copyText().value(), "Working distance: 40.0 cm = 2.50 D\nReading power: +2.50 D");
  }

  // 36.5 cm is equally far from two of the tasks. The earlier one wins, so a search through the
  // list may replace its best match only for a strictly smaller gap.
  void shouldPickTheEarlierTaskOnATie() {
    WorkingDistanceModel model;
    model.setDistanceCm(36.5);
    QCOMPARE(model.nearestTask(), std::optional<std::size_t>(1));
  }

  // Switching converts the current value and rounds it, so the round trip isn't exact: 33 cm is
  // 3.03 D, held as 3.0, and 100 / 3 returns as 33.3 cm.
  void shouldSwitchModesThereAndBack() {
    WorkingDistanceModel model;
    model.setDistanceCm(33);
    model.setByDistance(false);
    QCOMPARE(model.dioptres(), 3.0);
    QCOMPARE(fixed(model.workingDistance().value(), 1), "33.3");
    model.setByDistance(true);
    QCOMPARE(model.distanceCm(), 33.3);
  }

  // There is nothing to convert from an empty field, so the switch leaves the stored 2.50 D alone
  // and the model has a result again.
  void shouldKeepTheOtherValueWhenTheFieldIsEmpty() {
    WorkingDistanceModel model;
    model.setDistanceCm(std::nullopt);
    QVERIFY(!model.nearestTask());
    model.setByDistance(false);
    QCOMPARE(model.dioptres(), 2.5);
    QVERIFY(model.result().has_value());
  }

  // Half the amplitude stays in reserve: 2.50 − 3 / 2 = 1.00 D of addition. The reading power adds
  // the distance sphere to that, 1.00 − 1.00 = 0.
  void shouldLeaveAmplitudeInReserve() {
    WorkingDistanceModel model;
    model.setAmplitude(3);
    model.setDistanceSphere(-1);
    const WorkingDistanceModel::Result r = model.result().value();
    QCOMPARE(r.addition, 1.0);
    QCOMPARE(r.readingPower, 0.0);
  }

  // Nominal magnification is a quarter of the power, 12 / 4 = 3, and the trade figure is one more.
  // The focal length is 100 / 12 = 8.3 cm. The Kestenbaum addition stays empty until an acuity is
  // given, and only then does its line join the copied text.
  void shouldMagnifyByTheDefaultPower() {
    MagnifierModel model;
    const MagnifierModel::Result r = model.result().value();
    QCOMPARE(MagnifierModel::_x(r.nominal), "3.0×");
    QCOMPARE(MagnifierModel::_x(r.trade), "4.0×");
    QCOMPARE(fixed(r.focalCm, 1), "8.3");
    QVERIFY(!r.kestenbaum);
    model.setAcuityDenominator(60);
    QCOMPARE(fD(*model.result()->kestenbaum), "+10.00");
    // A quarter of +10.00 D is 2.5, written with two decimals, whereas the whole numbers above get
    // one.
    QCOMPARE(MagnifierModel::_x(*model.result()->kestenbaum / 4), "2.50×");
    QCOMPARE(model.copyText().value(), "Lens power: +12.00 D\nNominal magnification: 3.0×\n"
                                       "Trade magnification: 4.0×\nFocal length: 8.3 cm\n"
                                       "Kestenbaum addition: +10.00 D");
  }

  // Each switch carries the value over: 12 D becomes 3×, and 2.5× becomes 2.5 × 4 = 10 D. The
  // default power doesn't come back, because the later entry replaces it.
  void shouldSwitchToMagnificationAndBack() {
    MagnifierModel model;
    model.setPowerToMagnification(false);
    QCOMPARE(model.magnification(), 3.0);
    model.setMagnification(2.5);
    QCOMPARE(fD(model.result()->power), "+10.00");
    model.setPowerToMagnification(true);
    QCOMPARE(model.power(), 10.0);
  }

  void shouldNeedAPositivePower() {
    MagnifierModel model;
    model.setPowerToMagnification(false);
    model.setMagnification(std::nullopt);
    QVERIFY(!model.result());
    QVERIFY(!model.copyText());
  }
};

int runNearModelsTest(int argc, char** argv) {
  NearModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "near_models_test.moc"
