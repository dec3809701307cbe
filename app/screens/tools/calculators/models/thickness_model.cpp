/*
 * Compares how thick one lens comes out in each listed material and gives the chosen index in
 * detail. Each thickness comes from thicknessAt, which varies only the index, so the figures are
 * comparable. isValid has to pass first, because thicknessAt reads the optional inputs unchecked.
 */
#include "thickness_model.h"

#include <algorithm>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

const std::vector<ThicknessModel::Material>& ThicknessModel::materials() {
  // Indices are matched with ==, so a chosen index must equal one of these literals to be marked
  // or named.
  static const std::vector<Material> table{
      {1.5, "oc_mat_150"}, {1.56, "oc_mat_156"}, {1.6, "oc_mat_160"}, {1.67, "oc_mat_167"}, {1.74, "oc_mat_174"}};
  return table;
}

double ThicknessModel::strongestMeridian() const {
  // The principal powers are sphere and sphere plus cylinder; the larger magnitude wins with its
  // sign kept. +1.00 -4.00 gives 1 and -3, so -3. Empty parts count as 0.
  const double s = sph_.value_or(0);
  const double both = s + cyl_.value_or(0);
  return std::fabs(s) >= std::fabs(both) ? s : both;
}

bool ThicknessModel::isValid() const {
  return sph_ && cyl_ && diameter_ && minCentre_ && minEdge_ && *diameter_ > 0;
}

std::optional<ThicknessResult> ThicknessModel::thicknessAt(double index) const {
  return ZoduzaMath::lensThickness(*diameter_, index, *minCentre_, *minEdge_, strongestMeridian());
}

std::optional<double> ThicknessModel::critical(const std::optional<ThicknessResult>& thickness) const {
  if (!thickness) {
    return std::nullopt;
  }
  // A minus lens is thickest at its edge, a plus lens at its centre.
  return isMinusLens() ? thickness->edge : thickness->centre;
}

std::optional<ThicknessModel::Result> ThicknessModel::result() const {
  if (!isValid()) {
    return std::nullopt;
  }
  const std::optional<ThicknessResult> chosen = thicknessAt(index_);
  if (!chosen) {
    return std::nullopt;
  }
  Result result{*chosen, 0, {}};
  const std::optional<double> standard = critical(thicknessAt(1.5));
  if (standard && *standard > 0) {
    // 4.5 mm against 6 mm at index 1.5 saves 25%; a thicker lens gives a negative figure. Without
    // a usable reference the saving stays 0.
    result.saving = (1 - *critical(chosen) / *standard) * 100;
  }
  // The largest dimension over all materials must be known before any bar is scaled, hence the two
  // passes.
  double scale = 0;
  for (const Material& material : materials()) {
    const std::optional<ThicknessResult> thickness = thicknessAt(material.index);
    if (thickness) {
      scale = std::max({scale, thickness->centre, thickness->edge});
    }
    // A material that cannot be computed keeps its row, with no thickness and a zero fraction.
    result.bars.push_back(Bar{material, critical(thickness), material.index == index_, 0});
  }
  for (Bar& bar : result.bars) {
    if (bar.thickness && scale > 0) {
      // The lower bound keeps a very thin lens at 2% of the scale.
      bar.fraction = std::clamp(*bar.thickness / scale, 0.02, 1.0);
    }
  }
  return result;
}

QString ThicknessModel::materialText() const {
  const auto& table = materials();
  const auto found = std::find_if(table.begin(), table.end(), [this](const Material& m) { return m.index == index_; });
  return found == table.end() ? QString() : l10n::text(found->labelKey);
}

std::optional<QString> ThicknessModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_lens"), fD(strongestMeridian()) + " D, " + fMm(*diameter_, 0) +
                                                         ", n = " + fixed(index_, 2)),
                     labelled(l10n::text("oc_centre_thickness"), fMm(r->thickness.centre)),
                     labelled(l10n::text("oc_edge_thickness"), fMm(r->thickness.edge))}
      .join(QLatin1Char('\n'));
}
