/*
 * Converts one acuity between notations and builds the reference table, the category text and the
 * copied line from it. The model keeps only the typed number and its notation; acuity() turns that
 * pair into a MAR through ZoduzaMath, and the nearest line, highlighted row and copied text start
 * from there. The category is instead taken from the typed value and notation directly. An empty
 * value passes through as an empty optional, except that the category falls back to 0.
 */
#include "acuity_model.h"

#include <algorithm>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/fixed_point.h"
#include "math/zoduza_math.h"

namespace {

// Goes through the written text, so the number held equals the number displayed, with no hidden
// further decimals.
double readBack(double x, int decimals) {
  return fixed(x, decimals).toDouble();
}

}  // namespace

const std::vector<double>& AcuityModel::chartLines() {
  static const std::vector<double> lines{6, 7.5, 9, 12, 18, 24, 36, 60};
  return lines;
}

std::vector<QStringList> AcuityModel::chartRows() {
  std::vector<QStringList> rows;
  for (const double line : chartLines()) {
    // The table is worked out from the MAR of each line: 7.5 / 6 = 1.25 gives "6/7.5", "20/25",
    // "0.80" and "0.10".
    const double mar = line / 6;
    rows.push_back({"6/" + _trim(line, 1), "20/" + imperialDenominator(mar), fixed(1 / mar, 2),
                    fixed(std::log10(mar), 2)});
  }
  return rows;
}

NumFieldRules AcuityModel::fieldRules(AcuityNotation notation) {
  struct Settings {
    double step;
    double min;
    double max;
  };
  const Settings settings = [notation]() -> Settings {
    switch (notation) {
      case AcuityNotation::metric:
        return {1.5, 1, 600};
      case AcuityNotation::imperial:
        return {5, 5, 2000};
      case AcuityNotation::decimal:
        return {0.1, 0.01, 3};
      case AcuityNotation::logMar:
        return {0.1, -0.5, 2};
      case AcuityNotation::mar:
        return {0.5, 0.2, 100};
    }
    // Reached only by a value outside the enumerators; step and both limits are then zero.
    return {};
  }();
  NumFieldRules rules;
  rules.step = settings.step;
  rules.decimals = ZoduzaMath::acuityDecimals(notation);
  rules.min = settings.min;
  rules.max = settings.max;
  rules.trimZeros = true;
  return rules;
}

QString AcuityModel::prefix(AcuityNotation notation) {
  switch (notation) {
    case AcuityNotation::metric:
      return QStringLiteral("6/");
    case AcuityNotation::imperial:
      return QStringLiteral("20/");
    case AcuityNotation::decimal:
    case AcuityNotation::logMar:
    case AcuityNotation::mar:
      break;
  }
  return {};
}

double AcuityModel::_valueIn(AcuityNotation notation, const Acuity& acuity) {
  // Rounding makes a change of notation lossy: 6/18 becomes decimal 0.33, and going back gives 6 /
  // 0.33 = 18.18, held as 18.2.
  return readBack(ZoduzaMath::acuityIn(notation, acuity), ZoduzaMath::acuityDecimals(notation));
}

QString AcuityModel::imperialDenominator(double mar) {
  return fixed(fixed_point::roundHalfAway(20 * mar), 0);
}

QString AcuityModel::_trim(double x, int decimals) {
  return QString::fromStdString(fixed_point::trimZeros(fixed_point::write(x, decimals)));
}

void AcuityModel::_setNotation(AcuityNotation notation) {
  // Must be read before notation_ changes, because acuity() interprets value_ in the current
  // notation.
  const std::optional<Acuity> current = acuity();
  value_ = current ? Value(_valueIn(notation, *current)) : std::nullopt;
  notation_ = notation;
  emit changed();
}

std::optional<Acuity> AcuityModel::acuity() const {
  if (!value_) {
    return std::nullopt;
  }
  return ZoduzaMath::acuityFrom(notation_, *value_);
}

int AcuityModel::category() const {
  // An empty value and one that whoCategory rejects both count as 0, the same result as no
  // impairment.
  return value_ ? ZoduzaMath::whoCategory(notation_, *value_).value_or(0) : 0;
}

QString AcuityModel::categoryText() const {
  switch (category()) {
    case 0:
      return l10n::text("oc_who_0");
    case 1:
      return l10n::text("oc_who_1");
    case 2:
      return l10n::text("oc_who_2");
    case 3:
      return l10n::text("oc_who_3");
    default:
      return l10n::text("oc_who_4");
  }
}

std::optional<double> AcuityModel::nearestLine() const {
  const std::optional<Acuity> a = acuity();
  if (!a) {
    return std::nullopt;
  }
  return ZoduzaMath::nearestMetricLine(*a);
}

std::optional<std::size_t> AcuityModel::highlightRow() const {
  const std::optional<double> nearest = nearestLine();
  if (!nearest) {
    return std::nullopt;
  }
  const auto& lines = chartLines();
  // The comparison is exact: a nearest line that is not the very same double as an entry of
  // chartLines() highlights no row.
  const auto found = std::find(lines.begin(), lines.end(), *nearest);
  if (found == lines.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(found - lines.begin());
}

std::optional<QString> AcuityModel::copyText() const {
  const std::optional<Acuity> a = acuity();
  if (!a) {
    return std::nullopt;
  }
  const double m = a->mar;
  return "6/" + _trim(6 * m, 1) + " = 20/" + imperialDenominator(m) + " = " + fixed(1 / m, 2) + " (" +
         l10n::text("oc_decimal") + ") = " + fixed(std::log10(m), 2) + " LogMAR = " + _trim(m) + "′ MAR";
}
