#include "near_add_model.h"

#include <QStringList>
#include <algorithm>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

namespace {

double clampedAmplitude(double base, double perYear, double age) {
  return std::max(0.0, base - perYear * age);
}

}  // namespace

const std::vector<NearAddModel::AgeBand>& NearAddModel::ageBands() {
  static const std::vector<AgeBand> bands{
      {40, 44, 0.75, 1.00}, {45, 49, 1.25, 1.50}, {50, 54, 1.75, 2.00}, {55, 59, 2.00, 2.25}, {60, {}, 2.25, 2.50}};
  return bands;
}

double NearAddModel::additionFor(double amplitude, double workingDistanceCm) {
  return ZoduzaMath::roundTo(std::max(0.0, 100 / workingDistanceCm - amplitude / 2));
}

NearAddModel::Range NearAddModel::typicalFor(double age) {
  if (age < 40) {
    return {0, 0};
  }
  const auto& bands = ageBands();
  // Each band runs up to the next band's first age, so 44.5 still belongs to 40-44.
  const auto next = std::find_if(bands.begin(), bands.end(), [age](const AgeBand& band) { return age < band.from; });
  const AgeBand& band = *std::prev(next);
  return {band.low, band.high};
}

double NearAddModel::bandAverageAmplitude(const AgeBand& band) {
  return clampedAmplitude(18.5, 0.3, (band.from + band.to.value_or(band.from + 4)) / 2.0);
}

QString NearAddModel::additionText(double addition) {
  return addition > 0 ? fD(addition) + " D" : l10n::text("oc_no_add");
}

std::optional<NearAddModel::Result> NearAddModel::result() const {
  if (!age_ || !workingDistance_ || *workingDistance_ <= 0) {
    return std::nullopt;
  }
  Result r;
  r.minimumAmplitude = clampedAmplitude(15, 0.25, *age_);
  r.averageAmplitude = clampedAmplitude(18.5, 0.3, *age_);
  r.maximumAmplitude = clampedAmplitude(25, 0.4, *age_);
  r.measured = measuredAmplitude_.has_value();
  r.amplitudeUsed = measuredAmplitude_.value_or(r.minimumAmplitude);
  r.addition = std::max(0.0, 100 / *workingDistance_ - r.amplitudeUsed / 2);
  r.suggested = ZoduzaMath::roundTo(r.addition);
  r.typical = typicalFor(*age_);
  return r;
}

std::optional<std::size_t> NearAddModel::highlightedBand() const {
  if (!age_) {
    return std::nullopt;
  }
  const auto& bands = ageBands();
  const double age = *age_;
  const auto found = std::find_if(bands.begin(), bands.end(), [age](const AgeBand& band) {
    return band.from <= age && (!band.to || age <= *band.to + 0.999);
  });
  if (found == bands.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - bands.begin());
}

std::optional<QString> NearAddModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_age"), fixed(*age_, 0)),
                     labelled(l10n::text("oc_suggested_add"),
                              additionText(r->suggested) + " @ " + fixed(*workingDistance_, 0) + " cm")}
      .join(QLatin1Char('\n'));
}
