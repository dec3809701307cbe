/*
 * Compensates each eye's prescription for a change of lens distance. distances() reduces the three
 * modes to one (from, to) pair, and result() and shift() both work from that pair, so the modes
 * are told apart in a single place. Nothing is cached, and a missing input leaves the values that
 * depend on it empty.
 */
#include "vertex_model.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "kit/calc_format.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"

std::optional<std::pair<double, double>> VertexModel::distances() const {
  switch (mode_) {
    // In the two cornea modes the contact lens side is 0 mm, so the one distance field supplies
    // the other side.
    case VertexMode::specToCl:
      return distance_ ? std::optional(std::pair(*distance_, 0.0)) : std::nullopt;
    case VertexMode::clToSpec:
      return distance_ ? std::optional(std::pair(0.0, *distance_)) : std::nullopt;
    case VertexMode::custom:
      return fromDistance_ && toDistance_ ? std::optional(std::pair(*fromDistance_, *toDistance_)) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<Rx> VertexModel::result(Eye which) const {
  const std::optional<std::pair<double, double>> pair = distances();
  const std::optional<Rx> rx = eye(which).rx();
  if (!pair || !rx) {
    return std::nullopt;
  }
  return ZoduzaMath::vertexCompensateRx(*rx, pair->first, pair->second);
}

std::optional<double> VertexModel::shift() const {
  const std::optional<std::pair<double, double>> pair = distances();
  if (!pair) {
    return std::nullopt;
  }
  return pair->first - pair->second;
}

std::optional<QString> VertexModel::shiftText() const {
  const std::optional<double> s = shift();
  if (!s) {
    return std::nullopt;
  }
  // The tolerance absorbs the tiny remainder that subtracting two decimal distances can leave. 12
  // mm to 0 is +12, toward; 12 to 14 is −2, away.
  if (std::fabs(*s) < 1e-9) {
    return l10n::text("oc_no_shift");
  }
  const QStringList distance{ltr(fixed(std::fabs(*s), 1))};
  return *s > 0 ? l10n::text("oc_shift_toward", distance) : l10n::text("oc_shift_away", distance);
}

double VertexModel::largestPower() const {
  double largest = 0;
  for (const EyeRx& eye : {right_, left_}) {
    if (const std::optional<Rx> rx = eye.rx()) {
      // −8.00 −1.00 has meridians of 8 and 9 D, so 9 counts. An eye without a prescription is
      // passed over.
      largest = std::max({largest, std::fabs(rx->sph), std::fabs(rx->sph + rx->cyl)});
    }
  }
  return largest;
}

std::optional<QString> VertexModel::copyText() const {
  QStringList lines;
  if (const std::optional<Rx> right = result(Eye::right)) {
    lines << labelled(l10n::text("oc_od"), rxText(right->rounded()));
  }
  if (const std::optional<Rx> left = result(Eye::left)) {
    lines << labelled(l10n::text("oc_os"), rxText(left->rounded()));
  }
  if (lines.isEmpty()) {
    return std::nullopt;
  }
  return lines.join(QLatin1Char('\n'));
}
