/*
 * Reads the label dialog's raw texts into a size and a copy count, and checks such values against
 * the allowed ranges. Reading reports no errors: a text that is no number becomes a fixed
 * substitute, and refusals() alone decides what is rejected.
 */
#include "services/barcode/label_fields.h"

#include <cstring>
#include <optional>

#include <QRegularExpression>

#include "services/barcode/label_preset.h"
#include "core/json_values.h"

namespace {

constexpr double kUnreadableWidth = 35.1;
constexpr double kUnreadableHeight = 25.8;

bool isDigits(const QString& text) {
  static const QRegularExpression kDigits(QStringLiteral(R"(^\s*\+?\d+\s*$)"));
  return kDigits.match(text).hasMatch();
}

}  // namespace

bool LabelRefusal::operator==(const LabelRefusal& other) const {
  // Compares the characters of the keys, since equal literals need not share one address.
  return field == other.field && std::strcmp(messageKey, other.messageKey) == 0;
}

LabelSize LabelFields::effectiveSize(int presetIndex, const QString& widthField, const QString& heightField) {
  // An index below 0 is treated like "Custom"; the check also keeps the array access in range.
  if (presetIndex >= 0 && presetIndex < LabelPreset::kCustom) {
    return LabelPreset::all()[presetIndex].size;
  }
  return {json_values::decimalText(widthField).value_or(kUnreadableWidth),
          json_values::decimalText(heightField).value_or(kUnreadableHeight)};
}

qint64 LabelFields::copies(const QString& countField) {
  if (const std::optional<qint64> count = json_values::wholeNumberText(countField)) {
    return *count;
  }
  // Reached when wholeNumberText gives nothing: a run of 30 digits becomes 1001, which refusals()
  // rejects, while "abc" becomes 1.
  return isDigits(countField) ? kMostCopies + 1 : 1;
}

QString LabelFields::millimetres(double size) { return QString::number(size, 'f', 1); }

QList<LabelRefusal> LabelFields::refusals(LabelSize size, qint64 copies) {
  QList<LabelRefusal> refused;
  // Negating the accepted range also refuses NaN, for which every comparison here is false.
  if (!(size.width >= kNarrowest && size.width <= kLargest)) {
    refused.append({LabelField::Width, "label_width_out_of_range"});
  }
  if (!(size.height >= kLowest && size.height <= kLargest)) {
    refused.append({LabelField::Height, "label_height_out_of_range"});
  }
  if (copies < 1 || copies > kMostCopies) {
    refused.append({LabelField::Count, "labels_count_out_of_range"});
  }
  return refused;
}
