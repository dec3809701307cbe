/*
 * Puts the glasses and the eye examination of an order onto a PDF receipt. The glasses go out row
 * by row, either as two whole columns or pair by pair; the examination is first gathered into rows
 * and then handed over as one table. Absent glasses print as "N/A", absent examination values as
 * blank cells.
 */
#include "services/receipts/prescription_pdf_layout.h"

#include <array>

#include <QRegularExpression>

#include "core/json_decoding.h"
#include "core/json_values.h"
#include "l10n/localizer.h"
#include "services/receipts/eye_exam_table.h"
#include "services/receipts/order_glasses.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_pdf_parts.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kNotAvailable = QStringLiteral("N/A");

// A lens as printed: what it says in brackets (coatings, notes) left out.
QString withoutBrackets(QString lens) {
  // The space before a bracket goes with it, so "1.56 (blue cut) clear" becomes "1.56 clear". An
  // opening bracket that is never closed stays.
  static const QRegularExpression brackets(QStringLiteral(R"(\s*\([^)]*\))"));
  return lens.remove(brackets).trimmed();
}

QString orNotAvailable(const QString& text) { return text.isEmpty() ? kNotAvailable : text; }

struct EyeLine {
  const char* label;
  const char* prefix;
};

// The distance between the pupils is not listed, because it has a single value and gets a row of
// its own in eyeTable().
constexpr std::array<EyeLine, 3> kEyeLines{{{"R (OD)", "RIGHT EYE"}, {"L (OS)", "LEFT EYE"}, {"ADD", "ADD"}}};

QString examValue(const Json& examination, const QString& key) {
  // The temporary UTF-8 bytes live until the end of this full expression, so the pointer must not
  // be kept beyond it.
  return json_values::textOrEmpty(json_values::member(examination, key.toUtf8().constData()));
}

}  // namespace

void PrescriptionPdfLayout::glasses(const ReceiptPdfParts& parts, const Json& record) {
  const OrderGlasses glasses = OrderGlasses::of(record);
  // No pair and a single pair both come here and print the columns as stored, not the blocks.
  if (!glasses.showsPairs()) {
    parts.buildDataRow(l10n::text("frame"), orNotAvailable(glasses.frameText));
    parts.buildDataRow(l10n::text("lens"),
                       glasses.lensText.isEmpty() ? kNotAvailable : withoutBrackets(glasses.lensText));
    return;
  }
  for (int pair = 0; pair < glasses.pairCount(); ++pair) {
    if (pair > 0) {
      parts.buildDashedDivider();
    }
    const QString number = QStringLiteral("Pair #") + QString::number(pair + 1);
    // With three frames and two lenses, the third pair has index 2 and its lens prints as "N/A".
    // value() handles a missing frame by itself, while at() requires the index check made for the
    // lens.
    parts.buildDataRow(number + QStringLiteral(" Frame"), glasses.frameBlocks.value(pair, kNotAvailable));
    parts.buildDataRow(number + QStringLiteral(" Lens"), pair < glasses.lensBlocks.size()
                                                             ? withoutBrackets(glasses.lensBlocks.at(pair))
                                                             : kNotAvailable);
  }
}

void PrescriptionPdfLayout::eyeTable(const ReceiptPdfParts& parts, const Json& record) {
  // An examination that does not decode becomes an empty object, which leaves a table with its
  // header alone.
  const Json examination =
      json_values::decodedObject(json_values::member(record, "eye_data")).value_or(Json::object());
  const auto cell = [&parts](const QString& text, double sizeChange) {
    return parts.value(text, sizeChange, Qt::AlignHCenter);
  };
  QList<QList<PdfText>> rows;
  QList<double> padding;
  QList<PdfText> header;
  for (const char* heading : {"EYE", "SPH", "CYL", "AXS", "VA"}) {
    header << cell(QString::fromLatin1(heading), -1);
  }
  rows << header;
  padding << 2.5;
  for (const EyeLine& eye : kEyeLines) {
    QList<PdfText> row{cell(QString::fromLatin1(eye.label), -0.5)};
    // An eye without a single value gets no row. Its padding is skipped too, since the two lists
    // must keep one entry per row.
    bool any = false;
    for (const char* field : EyeExamTable::kFields) {
      const QString value = examValue(examination, QString::fromLatin1(eye.prefix) + u' ' + QLatin1String(field));
      any = any || !value.isEmpty();
      row << cell(value, -0.5);
    }
    if (any) {
      rows << row;
      padding << 2;
    }
  }
  // The distance is stored under the SPH field only. Three blank cells bring its row to the five
  // columns of the others.
  if (const QString distance = examValue(examination, QStringLiteral("IPD SPH")); !distance.isEmpty()) {
    rows << QList<PdfText>{cell(QStringLiteral("IPD"), -1), cell(distance, -0.5), cell({}, 0), cell({}, 0),
                           cell({}, 0)};
    padding << 2;
  }
  // The five widths match the label column and the four fields, so a new field needs a width here
  // and a heading above.
  parts.flow().table(rows, padding, {1, 1.2, 1.2, 1.2, 1.2}, 0.6);
}
