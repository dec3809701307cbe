/*
 * Works out a reading addition as the dioptres the working distance demands, less half the
 * amplitude in use, and sets it beside a fixed table by age. The age passes through its field
 * rules before either path uses it. Rounding comes last, so the result holds both the raw and the
 * suggested addition.
 */
#include "near_add_model.h"

#include <QStringList>
#include <algorithm>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

namespace {

// The line falls with age and would turn negative: 15 - 0.25 × age reaches 0 at 60. Without the
// floor, a negative amplitude would raise the addition.
double clampedAmplitude(double base, double perYear, double age) {
  return std::max(0.0, base - perYear * age);
}

}  // namespace

const std::vector<NearAddModel::AgeBand>& NearAddModel::ageBands() {
  // Keep the rows in ascending order of first age, since bandOf stops at the first row that starts
  // later.
  static const std::vector<AgeBand> bands{
      {40, 44, 0.75, 1.00}, {45, 49, 1.25, 1.50}, {50, 54, 1.75, 2.00}, {55, 59, 2.00, 2.25}, {60, {}, 2.25, 2.50}};
  return bands;
}

double NearAddModel::additionFor(double amplitude, double workingDistanceCm) {
  // Half the amplitude stays in reserve: at 40 cm the demand is 2.5 D, and an amplitude of 2.5 D
  // leaves 1.25 D.
  return ZoduzaMath::roundTo(std::max(0.0, 100 / workingDistanceCm - amplitude / 2));
}

NumFieldRules NearAddModel::ageRules() {
  NumFieldRules rules;
  rules.step = 1;
  rules.decimals = 0;
  rules.min = 1;
  rules.max = 110;
  return rules;
}

std::optional<std::size_t> NearAddModel::bandOf(double age) {
  const auto& bands = ageBands();
  // Each band runs up to the next band's first age.
  const auto next = std::find_if(bands.begin(), bands.end(), [age](const AgeBand& band) { return age < band.from; });
  if (next == bands.begin()) {
    return std::nullopt;
  }
  // The row before the one found. Past the last start the search returns end(), so 72 gets index
  // 4, the open band.
  return static_cast<std::size_t>(next - bands.begin() - 1);
}

NearAddModel::Range NearAddModel::typicalFor(double age) {
  const std::optional<std::size_t> band = bandOf(age);
  if (!band) {
    return {0, 0};
  }
  return {ageBands()[*band].low, ageBands()[*band].high};
}

double NearAddModel::bandAverageAmplitude(const AgeBand& band) {
  // 40 to 44 is taken at 42, giving 5.9 D; the open band at 62 would give -0.1 and is held at 0.
  return clampedAmplitude(18.5, 0.3, (band.from + band.to.value_or(band.from + 4)) / 2.0);
}

QString NearAddModel::additionText(double addition) {
  return addition > 0 ? fD(addition) + " D" : l10n::text("oc_no_add");
}

NearAddModel::Value NearAddModel::ageShown() const {
  return ageRules()._shown(age_);
}

std::optional<NearAddModel::Result> NearAddModel::result() const {
  const Value age = ageShown();
  if (!age || !workingDistance_ || *workingDistance_ <= 0) {
    return std::nullopt;
  }
  Result r;
  r.minimumAmplitude = clampedAmplitude(15, 0.25, *age);
  r.averageAmplitude = clampedAmplitude(18.5, 0.3, *age);
  r.maximumAmplitude = clampedAmplitude(25, 0.4, *age);
  r.measured = measuredAmplitude_.has_value();
  // Without a measurement the lowest of the three estimates is used, which gives the largest
  // addition.
  r.amplitudeUsed = measuredAmplitude_.value_or(r.minimumAmplitude);
  r.addition = std::max(0.0, 100 / *workingDistance_ - r.amplitudeUsed / 2);
  r.suggested = ZoduzaMath::roundTo(r.addition);
  r.typical = typicalFor(*age);
  return r;
}

std::optional<std::size_t> NearAddModel::highlightedBand() const {
  const Value age = ageShown();
  return age ? bandOf(*age) : std::nullopt;
}

std::optional<QString> NearAddModel::copyText() const {
  const std::optional<Result> r = result();
  if (!r) {
    return std::nullopt;
  }
  return QStringList{labelled(l10n::text("oc_age"), ageRules()._format(age_)),
                     labelled(l10n::text("oc_suggested_add"),
                              additionText(r->suggested) + " @ " + fixed(*workingDistance_, 0) + " cm")}
      .join(QLatin1Char('\n'));
}
