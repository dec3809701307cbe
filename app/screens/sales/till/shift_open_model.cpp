/*
 * Keeps the float's text and the count of notes side by side. Typing replaces the text and drops
 * the count, a note adds to both, and opening() compares the two before it sends the count.
 */
#include "screens/sales/till/shift_open_model.h"

#include <cmath>

#include <QRegularExpression>

#include "screens/sales/pos_ui.h"
#include "screens/sales/till/counter_name_rule.h"
#include "services/pos/shift_math.h"

ShiftOpenModel::ShiftOpenModel(QList<double> denominations, bool needsCounterName, QString counterName)
    : denominations_(std::move(denominations)), needsCounterName_(needsCounterName), counterName_(std::move(counterName)) {}

void ShiftOpenModel::typeFloat(const QString& text) {
  // The "0" a float starts with stands for nothing: a digit typed after it takes its place.
  static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=\\d)"));
  // The lookahead spares the last zero: "007" becomes "7", while "0" and "0.5" stay.
  floatText_ = QString(text).remove(leadingZeros);
  breakdown_ = Json::object();
}

void ShiftOpenModel::addNote(double denomination) {
  const std::string key = ShiftMath::noteKey(denomination).toStdString();
  // A note not yet counted reads as 0, so its first press stores 1.
  breakdown_[key] = breakdown_.value(key, 0) + 1;
  // Text that cannot be read counts as 0.
  const qint64 sum = PosUi::parsePaisa(floatText_).value_or(0) + ShiftMath::toPaisa(denomination);
  // Whole currency units, halves away from zero.
  floatText_ = QString::number(static_cast<qint64>(std::round(static_cast<double>(sum) / 100.0)));
}

void ShiftOpenModel::clear() {
  floatText_ = QStringLiteral("0");
  breakdown_ = Json::object();
}

int ShiftOpenModel::notes(double denomination) const {
  return breakdown_.value(ShiftMath::noteKey(denomination).toStdString(), 0);
}

const char* ShiftOpenModel::problem() const {
  const std::optional<qint64> openingFloat = PosUi::parsePaisa(floatText_);
  if (!openingFloat || *openingFloat < 0) {
    return "pos_err_float_invalid";
  }
  return needsCounterName_ ? CounterNameRule::problem(counterName_) : nullptr;
}

// If 100 is typed and a 500 note added, the float is 600 but the notes make 500, so only the float
// goes out.
ShiftOpening ShiftOpenModel::opening() const {
  const qint64 openingFloat = PosUi::parsePaisa(floatText_).value_or(0);
  // The notes are sent only when they make up the whole float.
  const bool described = !breakdown_.empty() && ShiftMath::countTotal(breakdown_) == openingFloat;
  return {openingFloat, described ? std::optional<Json>(breakdown_) : std::nullopt};
}

