#include "calculator_factory.h"

#include <QHash>

#include "base_curve_calc.h"
#include "blank_size_calc.h"
#include "crossed_cyl_calc.h"
#include "decentration_calc.h"
#include "lens_position_calc.h"
#include "prentice_calc.h"
#include "resultant_prism_calc.h"
#include "spherical_equivalent_calc.h"
#include "thickness_calc.h"
#include "transposition_calc.h"

namespace {

template <typename Calc>
QWidget* make(CalcScope& scope) {
  return new Calc(scope);
}

}  // namespace

QWidget* buildCalculator(const QString& id, CalcScope& scope) {
  using Builder = QWidget* (*)(CalcScope&);
  static const QHash<QString, Builder> builders{{QStringLiteral("transposition"), &make<TranspositionCalc>},
                                                {QStringLiteral("se"), &make<SphericalEquivalentCalc>},
                                                {QStringLiteral("crossed"), &make<CrossedCylCalc>},
                                                {QStringLiteral("position"), &make<LensPositionCalc>},
                                                {QStringLiteral("prentice"), &make<PrenticeCalc>},
                                                {QStringLiteral("resultant"), &make<ResultantPrismCalc>},
                                                {QStringLiteral("decentration"), &make<DecentrationCalc>},
                                                {QStringLiteral("mbs"), &make<BlankSizeCalc>},
                                                {QStringLiteral("thickness"), &make<ThicknessCalc>},
                                                {QStringLiteral("bc"), &make<BaseCurveCalc>}};
  const Builder builder = builders.value(id, nullptr);
  return builder ? builder(scope) : nullptr;
}
