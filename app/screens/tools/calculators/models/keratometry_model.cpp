/*
 * Turns two corneal readings, held in either unit, into dioptres, and derives the flat, steep and
 * mean powers, the cylinder and a base curve from them. The same reciprocal converts in both
 * directions, so a unit switch and the result share it.
 */
#include "keratometry_model.h"

#include <QStringList>
#include <algorithm>

#include "kit/calc_format.h"
#include "l10n/localizer.h"

namespace {

// A missing, zero or negative reading becomes empty, which keeps the division away from zero.
KeratometryModel::Value converted(KeratometryModel::Value k) {
  if (!k || *k <= 0) {
    return std::nullopt;
  }
  return fixed(KeratometryModel::convert(*k), 2).toDouble();
}

}  // namespace

double KeratometryModel::convert(double value) {
  return 337.5 / value;
}

void KeratometryModel::_switch(bool millimetres) {
  if (millimetres == millimetres_) {
    return;
  }
  // The rounded values replace the stored ones, so a round trip can drift: 43 D becomes 7.85 mm
  // and returns as 42.99 D.
  k1_ = converted(k1_);
  k2_ = converted(k2_);
  millimetres_ = millimetres;
  emit changed();
}

std::optional<KeratometryModel::Result> KeratometryModel::result() const {
  if (!k1_ || !k2_ || *k1_ <= 0 || *k2_ <= 0) {
    return std::nullopt;
  }
  Result r;
  r.k1Dioptres = inDioptres(*k1_);
  r.k2Dioptres = inDioptres(*k2_);
  r.flat = std::min(r.k1Dioptres, r.k2Dioptres);
  r.steep = std::max(r.k1Dioptres, r.k2Dioptres);
  r.mean = (r.k1Dioptres + r.k2Dioptres) / 2;
  r.cylinder = r.steep - r.flat;
  r.classKey = r.mean < 40 ? "oc_k_flat" : (r.mean > 48 ? "oc_k_steep" : "oc_k_normal");
  // The smaller power has the longer radius: 7.8 and 7.6 mm give back 7.8.
  r.baseCurve = convert(r.flat);
  return r;
}

std::optional<QString> KeratometryModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  const auto kLine = [](const QString& name, double dioptres) {
    return name + ": " + fNum(convert(dioptres)) + " mm / " + fNum(dioptres) + " D";
  };
  return QStringList{kLine(QStringLiteral("K1"), r->k1Dioptres), kLine(QStringLiteral("K2"), r->k2Dioptres),
                     labelled(l10n::text("oc_corneal_cyl"), fNum(r->cylinder) + " D")}
      .join(QLatin1Char('\n'));
}
