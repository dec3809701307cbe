#include "services/receipts/prescription_pdf_layout.h"

#include <algorithm>

#include <QMap>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/receipts/eye_exam_table.h"
#include "services/receipts/order_glasses.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_pdf_parts.h"

namespace {

using Emphasis = ReceiptPdfParts::Emphasis;

// The small grey label above a value.
Emphasis labelLook() { return {.scale = 0.9, .color = ReceiptPdfParts::kGrey}; }

QString orNotAvailable(const QString& text) { return text.isEmpty() ? QStringLiteral("N/A") : text; }

void pairBox(const ReceiptPdfParts& parts, int number, const QString& frame, const QString& lens) {
  const QString custom = l10n::text("custom_entry_params");
  // The number after the heading: punctuation beside it would turn round in Arabic.
  parts.flow().framed({parts.line(l10n::text("pair_specifications") + u' ' + QString::number(number), {.bold = true}),
                       parts.line(l10n::text("frame_model"), labelLook()), parts.line(frame.isEmpty() ? custom : frame),
                       parts.line(l10n::text("lens_profile_data"), labelLook()),
                       parts.line(lens.isEmpty() ? custom : lens)});
}

}  // namespace

void PrescriptionPdfLayout::glasses(const ReceiptPdfParts& parts, const nlohmann::ordered_json& record) {
  const OrderGlasses glasses = OrderGlasses::of(record);
  if (glasses.showsPairs()) {
    parts.heading(l10n::text("ordered_glasses_matrix",
                             QMap<QString, QString>{{QStringLiteral("count"), QString::number(glasses.pairCount())}}));
    for (int pair = 0; pair < glasses.pairCount(); ++pair) {
      pairBox(parts, pair + 1, glasses.frameBlocks.value(pair), glasses.lensBlocks.value(pair));
    }
    return;
  }
  parts.heading(l10n::text("frame_lens_specification"));
  parts.flow().framed({parts.line(l10n::text("frame_model_mapping"), labelLook()),
                       parts.line(orNotAvailable(glasses.frameText)),
                       parts.line(l10n::text("lens_material_profile"), labelLook()),
                       parts.line(orNotAvailable(glasses.lensText))});
}

void PrescriptionPdfLayout::eyeTable(const ReceiptPdfParts& parts, const nlohmann::ordered_json& record) {
  parts.heading(l10n::text("eye_exam_title"));
  const EyeExamTable table = EyeExamTable::of(record);
  QList<QList<PdfText>> rows;
  QList<PdfText> header{parts.centred(QString())};
  for (const QString& heading : EyeExamTable::headings()) {
    header << parts.centred(heading, {.scale = 0.9, .bold = true, .color = ReceiptPdfParts::kGrey});
  }
  rows << header;
  for (const EyeExamTable::Row& row : table.rows) {
    QList<PdfText> cells{parts.centred(row.label, {.scale = 0.9, .bold = true})};
    for (const QString& cell : row.cells) {
      cells << parts.centred(cell.isEmpty() ? cell : l10n::leftToRight(cell), {.scale = 0.9});
    }
    rows << cells;
  }
  QList<double> weights{1.2, 1, 1, 1, 1};
  // The labels stand at the reading start: on the right in Arabic and Urdu.
  if (parts.direction() == Qt::RightToLeft) {
    std::reverse(weights.begin(), weights.end());
    for (QList<PdfText>& row : rows) {
      std::reverse(row.begin(), row.end());
    }
  }
  parts.flow().table(rows, weights);
}
