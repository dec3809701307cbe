// Reference cases for the contact-lens, near-vision, acuity and pricing calculators: each
// row computes its figures through the calculator's model and names where they come from.
#include <QtTest>
#include <functional>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "math/zoduza_math.h"
#include "models/acuity_model.h"
#include "models/contact_lens_model.h"
#include "models/keratometry_model.h"
#include "models/magnifier_model.h"
#include "models/near_add_model.h"
#include "models/near_pd_model.h"
#include "models/pricing_model.h"
#include "models/vertex_model.h"
#include "models/working_distance_model.h"
#include "../reference_sources.h"

using Figures = std::function<QString()>;

namespace {

// Compares calculator output with published formulas, one row per case. Each helper below sets up
// a model, reads its result and joins the formatted figures into a single string, so a row needs
// just one expected text. The rows store functions, which run only when the test slot reaches that
// row. The constants name the source of each expectation and are printed when a row fails.
const QString kKeratometry = QStringLiteral("keratometric index 1.3375: Clinical Visual Optics");
const QString kHofstetter = QStringLiteral("Hofstetter's age-amplitude formulas, Optometric World 1950");
const QString kDistance = QStringLiteral("F = 100 / W (cm)");
const QString kMagnifier = QStringLiteral("nominal F/4 and trade F/4 + 1: Clinical Visual Optics");
const QString kKestenbaum = QStringLiteral("Kestenbaum's rule, Archives of Ophthalmology 1956");
const QString kLogMarWithWho = kLogMar + QStringLiteral("; WHO ICD-11, 9D90");
const QString kPricing = QStringLiteral("markup and margin arithmetic");

QString joined(const QStringList& figures) {
  return figures.join(QStringLiteral(", "));
}

QString keratometry(bool millimetres, double k1, double k2) {
  KeratometryModel model;
  // The unit is chosen before the K values are set, because switching converts whatever the fields
  // hold at that moment.
  model._switch(millimetres);
  model.setK1(k1);
  model.setK2(k2);
  const KeratometryModel::Result r = model.result().value();
  // K1 is converted back to millimetres from the computed dioptres, so the second figure also
  // checks the round trip.
  return joined({fNum(r.k1Dioptres), fNum(KeratometryModel::convert(r.k1Dioptres)), fNum(r.k2Dioptres),
                 fNum(r.cylinder), fNum(r.mean), fNum(r.baseCurve)});
}

QString vertexEye(VertexModel::Eye eye) {
  VertexModel model;
  const Rx exact = model.result(eye).value();
  // The rounded and the exact prescription are both listed, so an error in rounding can be told
  // apart from one in the compensation.
  return joined({rxText(exact.rounded()), rxText(exact), model.isSignificant() ? "significant" : "minor"});
}

QString contactLensEye(ContactLensModel::Eye eye) {
  const ContactLensModel model;
  const ContactLensModel::Result r = model.result(eye).value();
  // The toric advice follows the rounded cylinder, and the spherical equivalent is rounded here
  // before it is written.
  return joined({rxText(r.rounded), r.toricAdvised ? "toric" : "sphere", fD(ZoduzaMath::roundTo(r.sphericalEquivalent))});
}

QString nearAddition(double age) {
  NearAddModel model;
  model.setAge(age);
  const NearAddModel::Result r = model.result().value();
  // The expected additions fit 2.50 D of demand at 40 cm less half the minimum amplitude. At 45
  // that is 2.50 − 3.75 / 2 = 0.625, rounded to +0.75; at 60 nothing is left to subtract and the
  // full +2.50 remains.
  return joined({fixed(r.minimumAmplitude, 2), fixed(r.averageAmplitude, 2), fixed(r.maximumAmplitude, 2),
                 fD(r.suggested)});
}

QString magnifier(double power, std::optional<double> acuityDenominator) {
  MagnifierModel model;
  model.setPower(power);
  model.setAcuityDenominator(acuityDenominator);
  const MagnifierModel::Result r = model.result().value();
  QStringList figures{MagnifierModel::_x(r.nominal), MagnifierModel::_x(r.trade),
                      fixed(r.focalCm, 1)};
  // Without an acuity there is no Kestenbaum figure, and the joined text is one item shorter
  // instead of showing a blank.
  if (r.kestenbaum) {
    figures << fD(*r.kestenbaum);
  }
  return joined(figures);
}

QString acuity(AcuityNotation notation, double value) {
  AcuityModel model;
  // The notation has to be set before the value, since a later switch would rewrite the value into
  // the new notation.
  model._setNotation(notation);
  model.setValue(value);
  // All the written forms below are derived from this one MAR, while the category, nearest line
  // and row come from the model.
  const double m = model.acuity().value().mar;
  const std::optional<std::size_t> row = model.highlightRow();
  return joined({"6/" + AcuityModel::_trim(6 * m, 1), QString::number(AcuityModel::_valueIn(AcuityNotation::imperial, {m})),
                 fixed(1 / m, 2), fixed(std::log10(m), 2), AcuityModel::_trim(m) + "′",
                 "category " + QString::number(model.category()),
                 "line " + AcuityModel::_trim(model.nearestLine().value(), 1),
                 row ? "row " + QString::number(*row) : QStringLiteral("no row")});
}

}  // namespace

class CalculatorReferenceTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldAgreeWithTheReferences_data() {
    QTest::addColumn<Figures>("figures");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("source");
    // K1 in dioptres and back in mm, K2, cylinder, mean K, base curve.
    QTest::newRow("K 7.50 mm") << Figures([] { return keratometry(true, 7.5, 7.5); })
                               << "45.00, 7.50, 45.00, 0.00, 45.00, 7.50" << kKeratometry;
    QTest::newRow("K 8.00 mm") << Figures([] { return keratometry(true, 8.0, 8.0); })
                               << "42.19, 8.00, 42.19, 0.00, 42.19, 8.00" << kKeratometry;
    QTest::newRow("K 44.00 D") << Figures([] { return keratometry(false, 44.0, 44.0); })
                               << "44.00, 7.67, 44.00, 0.00, 44.00, 7.67" << kKeratometry;
    // With index 1.3375 the power is 337.5 / radius: 337.5 / 7.8 = 43.27 and 337.5 / 7.6 = 44.41.
    // The base curve of 7.80 is the radius of the flatter meridian.
    QTest::newRow("K defaults 7.8 and 7.6 mm") << Figures([] { return keratometry(true, 7.8, 7.6); })
                                               << "43.27, 7.80, 44.41, 1.14, 43.84, 7.80" << kKeratometry;
    // Rounded, exact, significance.
    QTest::newRow("vertex 12 mm, right") << Figures([] { return vertexEye(VertexModel::Eye::right); })
                                         << "−7.25 / −0.75 × 180, −7.30 / −0.82 × 180, significant" << kDispensing;
    // Each meridian is compensated by itself: −7.50 / 1.09 = −6.88 and −8.25 / 1.099 = −7.51,
    // which leaves a cylinder of −0.626. In quarter steps that is closer to −0.75 than to −0.50,
    // and −6.88 is closer to −7.00.
    QTest::newRow("vertex 12 mm, left") << Figures([] { return vertexEye(VertexModel::Eye::left); })
                                        << "−7.00 / −0.75 × 170, −6.88 / −0.63 × 170, significant" << kDispensing;
    // Rounded contact lens, advice, rounded spherical equivalent.
    QTest::newRow("contact lens, right") << Figures([] { return contactLensEye(ContactLensModel::Eye::right); })
                                         << "−4.25 / −1.00 × 180, toric, −4.75" << kDispensing;
    // A rounded cylinder of −0.50 still gets a spherical lens; the equivalent is −4.75 − 0.25 =
    // −5.00.
    QTest::newRow("contact lens, left") << Figures([] { return contactLensEye(ContactLensModel::Eye::left); })
                                        << "−4.75 / −0.50 × 10, sphere, −5.00" << kDispensing;
    // The inset is for one eye, half the difference between the distance and near PD: (64 − 60) /
    // 2 = 2.0.
    QTest::newRow("near PD 64 mm at 40 cm") << Figures([] {
      const NearPdModel::Result r = NearPdModel().result().value();
      return joined({fixed(r.nearPd, 1), fixed(r.inset, 1)});
    }) << "60.0, 2.0" << kDispensing;
    // Minimum, average and maximum amplitude, suggested addition at 40 cm.
    QTest::newRow("near add, age 45") << Figures([] { return nearAddition(45); }) << "3.75, 5.00, 7.00, +0.75"
                                      << kHofstetter;
    QTest::newRow("near add, age 50") << Figures([] { return nearAddition(50); }) << "2.50, 3.50, 5.00, +1.25"
                                      << kHofstetter;
    QTest::newRow("near add, age 60") << Figures([] { return nearAddition(60); }) << "0.00, 0.50, 1.00, +2.50"
                                      << kHofstetter;
    QTest::newRow("working distance 40 cm") << Figures([] {
      return fixed(WorkingDistanceModel().result().value().demand, 2);
    }) << "2.50" << kDistance;
    // Leaving distance mode fills the dioptre field from the distance, rounded to a quarter step:
    // 100 / 33 = 3.03 becomes 3.00.
    QTest::newRow("working distance 33 cm in dioptres") << Figures([] {
      WorkingDistanceModel model;
      model.setDistanceCm(33);
      model.setByDistance(false);
      return fixed(model.dioptres().value(), 2);
    }) << "3.00" << kDistance;
    // The opposite direction is not rounded to whole centimetres: 100 / 3 gives 33.3. The mode is
    // switched to dioptres first so that the 3 is the value being converted.
    QTest::newRow("3.00 D as a distance") << Figures([] {
      WorkingDistanceModel model;
      model.setByDistance(false);
      model.setDioptres(3);
      model.setByDistance(true);
      return fixed(model.distanceCm().value(), 1);
    }) << "33.3" << kDistance;
    // Nominal, trade, focal length, Kestenbaum addition.
    QTest::newRow("magnifier +12") << Figures([] { return magnifier(12, std::nullopt); }) << "3.0×, 4.0×, 8.3"
                                   << kMagnifier;
    QTest::newRow("magnifier +20") << Figures([] { return magnifier(20, std::nullopt); }) << "5.0×, 6.0×, 5.0"
                                   << kMagnifier;
    // The addition is the inverse of the acuity: 60 / 6 = 10 D. It does not depend on the lens
    // power, so the first three figures match the +12 row.
    QTest::newRow("Kestenbaum 6/60") << Figures([] { return magnifier(12, 60); }) << "3.0×, 4.0×, 8.3, +10.00"
                                     << kKestenbaum;
    QTest::newRow("Kestenbaum 6/30") << Figures([] { return magnifier(12, 30); }) << "3.0×, 4.0×, 8.3, +5.00"
                                     << kKestenbaum;
    // 6/x, 20/x, decimal, logMAR, MAR, WHO category, nearest line, table row.
    QTest::newRow("acuity 6/12") << Figures([] { return acuity(AcuityNotation::metric, 12); })
                                 << "6/12, 40, 0.50, 0.30, 2′, category 0, line 12, row 3" << kLogMarWithWho;
    // The MAR is 0.501, so the unrounded figures would be 6/3.007 and 20/10.02; each form has to
    // round to the clean line.
    QTest::newRow("acuity logMAR -0.3") << Figures([] { return acuity(AcuityNotation::logMar, -0.3); })
                                        << "6/3, 10, 2.00, -0.30, 0.5′, category 0, line 3, no row" << kLogMarWithWho;
    QTest::newRow("acuity 6/60") << Figures([] { return acuity(AcuityNotation::metric, 60); })
                                 << "6/60, 200, 0.10, 1.00, 10′, category 2, line 60, row 7" << kLogMarWithWho;
    // Selling price, discount, net, tax, total, profit, margin, markup, largest discount, floor.
    QTest::newRow("pricing defaults") << Figures([] {
      // The defaults trace as 2000 at 100% markup = 4000, less 10% = 3600, plus 18% tax = 4248.
      // The floor for a 30% target margin is 2000 / 0.7 = 2857.14, which allows a discount of
      // 1142.86 / 4000 = 28.6%.
      const PricingModel model;
      const PriceResult r = model.result().value();
      const PricingModel::MaxDiscount max = model.maxDiscount().value();
      return joined({fixed(r.sellingPrice, 2), fixed(r.discount, 2), fixed(r.net, 2), fixed(r.tax, 2),
                     fixed(r.total, 2), fixed(r.profit, 2), fixed(r.marginPct, 1), fixed(r.markupPct, 1),
                     fixed(max.percent, 1), fixed(max.priceFloor, 2)});
    }) << "4000.00, 400.00, 3600.00, 648.00, 4248.00, 1600.00, 44.4, 80.0, 28.6, 2857.14" << kPricing;
  }

  void shouldAgreeWithTheReferences() {
    QFETCH(Figures, figures);
    QFETCH(QString, expected);
    QFETCH(QString, source);
    const QString actual = figures();
    // QVERIFY2 is used instead of QCOMPARE so that the failure message can also carry the source.
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1, expected %2 (%3)").arg(actual, expected, source)));
  }
};

int runCalculatorReferenceTest(int argc, char** argv) {
  CalculatorReferenceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "calculator_reference_test.moc"
