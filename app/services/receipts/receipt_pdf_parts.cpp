#include "services/receipts/receipt_pdf_parts.h"

#include "l10n/left_to_right.h"
#include "services/documents/pdf_theme.h"
#include "services/receipts/receipt_flow.h"

ReceiptPdfParts::ReceiptPdfParts(ReceiptFlow& flow, const ReceiptLayoutStyle& style, Qt::LayoutDirection direction)
    : flow_(flow), style_(style), direction_(direction) {}

Qt::Alignment ReceiptPdfParts::side(bool start) const {
  const bool left = (direction_ == Qt::LeftToRight) == start;
  return Qt::AlignAbsolute | (left ? Qt::AlignLeft : Qt::AlignRight);
}

PdfText ReceiptPdfParts::line(const QString& text, const Emphasis& emphasis) const {
  // The text layout breaks lines only at a line separator, not at a line feed.
  QString lines = text;
  lines.replace(u'\n', QChar::LineSeparator);
  return PdfTheme::get().buildText(
      lines, {.pointSize = style_.basePoints * emphasis.scale, .bold = emphasis.bold, .color = emphasis.color},
      {.textAlign = side(true)});
}

PdfText ReceiptPdfParts::centred(const QString& text, const Emphasis& emphasis) const {
  return PdfTheme::get().buildText(
      text, {.pointSize = style_.basePoints * emphasis.scale, .bold = emphasis.bold, .color = emphasis.color},
      {.textAlign = Qt::AlignHCenter});
}

void ReceiptPdfParts::heading(const QString& text) const { flow_.text(line(text, {.bold = true})); }

void ReceiptPdfParts::detail(const QString& label, const QString& value) const {
  const PdfTheme& theme = PdfTheme::get();
  flow_.row(theme.buildText(label, {.pointSize = style_.basePoints, .color = kGrey}, {.textAlign = side(true)}),
            theme.buildText(value.isEmpty() ? QStringLiteral("-") : value,
                            {.pointSize = style_.basePoints, .bold = true}, {.textAlign = side(false)}),
            direction_);
}

void ReceiptPdfParts::amount(const QString& label, const QString& amount, const Emphasis& emphasis) const {
  const PdfTheme& theme = PdfTheme::get();
  const PdfTextStyle look{.pointSize = style_.basePoints * emphasis.scale, .bold = emphasis.bold,
                          .color = emphasis.color};
  flow_.row(theme.buildText(label, look, {.textAlign = side(true)}),
            theme.buildText(l10n::leftToRight(amount), look, {.textAlign = side(false)}), direction_);
}
