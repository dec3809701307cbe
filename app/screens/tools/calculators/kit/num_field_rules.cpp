/*
 * Holds the text rules of a number field without touching a widget. Typed text goes through read,
 * which parses it, checks the range and returns a verdict with the value. In the other direction
 * _format writes a value, and the two rewrite methods decide whether the field's text has to be
 * replaced by that writing.
 */
#include "num_field_rules.h"

#include <QRegularExpression>
#include <cmath>

#include "l10n/localizer.h"
#include "math/fixed_point.h"
#include "math/zoduza_math.h"

namespace {

// Slack at both bounds, so that binary rounding error doesn't refuse a value meant to equal a
// bound.
constexpr double kTolerance = 1e-9;

// Matches a lone sign, a lone point or a sign and a point: the beginnings of a number still being
// typed.
bool isPartial(const QString& trimmed) {
  static const QRegularExpression partial(QStringLiteral("^[+\\-\u2212]?\\.?$"));
  return partial.match(trimmed).hasMatch();
}

}  // namespace

QString NumFieldRules::Entry::message() const {
  switch (problem) {
    case Problem::none:
      return {};
    case Problem::invalid:
      return l10n::text("oc_invalid");
    case Problem::outOfRange:
      return l10n::text("oc_range", QStringList{lowBound, highBound});
  }
  return {};
}

NumFieldRules NumFieldRules::power(Value min, Value max) {
  NumFieldRules rules;
  rules.step = 0.25;
  rules.decimals = 2;
  rules.isSigned = true;
  rules.min = min;
  rules.max = max;
  return rules;
}

NumFieldRules NumFieldRules::axis() {
  NumFieldRules rules;
  rules.step = 5;
  rules.decimals = 0;
  rules.min = 0;
  rules.max = 180;
  return rules;
}

QString NumFieldRules::keepAccepted(const QString& typed) {
  static const QString accepted = QStringLiteral("0123456789+-\u2212.,");
  QString kept;
  for (const QChar c : typed) {
    if (accepted.contains(c)) {
      kept.append(c);
    }
  }
  return kept;
}

NumFieldRules::Value NumFieldRules::_parse(const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.replace(QChar(0x2212), QLatin1Char('-'));
  cleaned.replace(QChar(0x2013), QLatin1Char('-'));
  // "1,5" reads as 1.5, while "1,234.5" ends up with two points and gives none.
  cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
  static const QRegularExpression blanks(QStringLiteral("\\s"));
  cleaned.remove(blanks);
  if (cleaned.isEmpty()) {
    return std::nullopt;
  }
  bool ok = false;
  const double value = cleaned.toDouble(&ok);
  if (!ok || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

NumFieldRules::Entry NumFieldRules::read(const QString& text) const {
  const QString trimmed = text.trimmed();
  Entry entry;
  entry.value = _parse(text);
  // Text without a value is an error only if it can't be the start of a number, so "-" passes with
  // no value.
  if (!trimmed.isEmpty() && !entry.value && !isPartial(trimmed)) {
    entry.problem = Entry::Problem::invalid;
  } else if (entry.value && ((min && *entry.value < *min - kTolerance) || (max && *entry.value > *max + kTolerance))) {
    entry.problem = Entry::Problem::outOfRange;
    entry.lowBound = _format(min);
    entry.highBound = _format(max);
  }
  // A refused entry carries no value, so an out-of-range number can't be taken for a usable one.
  if (!entry.accepted()) {
    entry.value = std::nullopt;
  }
  return entry;
}

QString NumFieldRules::_format(Value value) const {
  if (!value) {
    return {};
  }
  // trimZeros has no effect on a signed field.
  if (isSigned) {
    return QString::fromStdString(ZoduzaMath::fmtPower(*value, {.ascii = true, .decimals = decimals}));
  }
  const std::string written = fixed_point::write(*value, decimals);
  return QString::fromStdString(trimZeros ? fixed_point::trimZeros(written) : written);
}

NumFieldRules::Value NumFieldRules::_shown(Value value) const {
  return _parse(_format(value));
}

NumFieldRules::Value NumFieldRules::_step(Value held, int direction) const {
  if (!step) {
    return std::nullopt;
  }
  // With step 0.25, one step up from 1.10 gives 1.35 / 0.25 = 5.4, rounded to 5, so 1.25. Clamping
  // comes afterwards, so a bound is returned as it is.
  double next = fixed_point::roundHalfAway((held.value_or(0) + direction * *step) / *step) * *step;
  if (min) {
    next = std::max(next, *min);
  }
  if (max) {
    next = std::min(next, *max);
  }
  // Adding 0.0 turns a negative zero into a plain one.
  return next + 0.0;
}

std::optional<QString> NumFieldRules::rewriteForValue(const QString& text, Value value) const {
  // Compares meaning, not spelling: "1.5" stays while the value is 1.5, and "-" stays while there
  // is none.
  if (_parse(text) == value || (!value && text.trimmed().isEmpty())) {
    return std::nullopt;
  }
  return _format(value);
}

std::optional<QString> NumFieldRules::rewriteOnLeaving(const QString& text, Value value, bool hasError) const {
  // Text in error stays for the user to correct. Otherwise "1.5" in a signed two-decimal field
  // becomes "+1.50" here.
  if (hasError || !value || _format(value) == text) {
    return std::nullopt;
  }
  return _format(value);
}
