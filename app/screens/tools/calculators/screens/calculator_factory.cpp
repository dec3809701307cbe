/*
 * Turns a calculator id into a new widget by looking up a builder function in a table and calling
 * it. Builders share one signature so that they can sit in the same table, although only the
 * pricing one uses the currency. The caller gets a plain QWidget pointer and must be ready for
 * null.
 */
#include "calculator_factory.h"

#include <QHash>

#include "acuity_calc.h"
#include "base_curve_calc.h"
#include "blank_size_calc.h"
#include "contact_lens_calc.h"
#include "crossed_cyl_calc.h"
#include "decentration_calc.h"
#include "keratometry_calc.h"
#include "lens_position_calc.h"
#include "magnifier_calc.h"
#include "near_add_calc.h"
#include "near_pd_calc.h"
#include "prentice_calc.h"
#include "pricing_calc.h"
#include "resultant_prism_calc.h"
#include "spherical_equivalent_calc.h"
#include "thickness_calc.h"
#include "transposition_calc.h"
#include "vertex_calc.h"
#include "working_distance_calc.h"

namespace {

// One instantiation per calculator type gives each the signature the table needs. The currency
// parameter is unnamed because these constructors take only the scope and the parent.
template <typename Calc>
QWidget* make(CalcScope& scope, CurrencyProvider* /*currency*/, QWidget* parent) {
  return new Calc(scope, parent);
}

// PricingCalc has an extra constructor argument, so it cannot go through make<>. The currency
// pointer is handed on as received, null included.
QWidget* makePricing(CalcScope& scope, CurrencyProvider* currency, QWidget* parent) {
  return new PricingCalc(scope, currency, parent);
}

}  // namespace

QWidget* buildCalculator(const QString& id, CalcScope& scope, CurrencyProvider* currency, QWidget* parent) {
  using Builder = QWidget* (*)(CalcScope&, CurrencyProvider*, QWidget*);
  // Filled on the first call and kept for later ones. Ids match exactly, case included; "se", for
  // example, leads to make<SphericalEquivalentCalc>. A new calculator needs its own entry here, or
  // its id yields null.
  static const QHash<QString, Builder> builders{{QStringLiteral("transposition"), &make<TranspositionCalc>},
                                                {QStringLiteral("se"), &make<SphericalEquivalentCalc>},
                                                {QStringLiteral("crossed"), &make<CrossedCylCalc>},
                                                {QStringLiteral("position"), &make<LensPositionCalc>},
                                                {QStringLiteral("prentice"), &make<PrenticeCalc>},
                                                {QStringLiteral("resultant"), &make<ResultantPrismCalc>},
                                                {QStringLiteral("decentration"), &make<DecentrationCalc>},
                                                {QStringLiteral("mbs"), &make<BlankSizeCalc>},
                                                {QStringLiteral("thickness"), &make<ThicknessCalc>},
                                                {QStringLiteral("bc"), &make<BaseCurveCalc>},
                                                {QStringLiteral("nearpd"), &make<NearPdCalc>},
                                                {QStringLiteral("vertex"), &make<VertexCalc>},
                                                {QStringLiteral("cl"), &make<ContactLensCalc>},
                                                {QStringLiteral("k"), &make<KeratometryCalc>},
                                                {QStringLiteral("nearadd"), &make<NearAddCalc>},
                                                {QStringLiteral("va"), &make<AcuityCalc>},
                                                {QStringLiteral("wd"), &make<WorkingDistanceCalc>},
                                                {QStringLiteral("mag"), &make<MagnifierCalc>},
                                                {QStringLiteral("pricing"), &makePricing}};
  // The lookup leaves the table unchanged and gives a null pointer for an unknown id, which must
  // be tested before the call below.
  const Builder builder = builders.value(id, nullptr);
  return builder ? builder(scope, currency, parent) : nullptr;
}
