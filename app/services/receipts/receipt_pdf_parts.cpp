/*
 * Builds the styled texts and rows of a receipt for the flow it was given. value, label and
 * dataCells only return what they build, so a caller can place it itself, while centred and the
 * build methods add to the flow at once, in the order they are called. Flow and style are held by
 * reference and must outlive this object.
 */
#include "services/receipts/receipt_pdf_parts.h"

#include "services/documents/pdf_theme.h"

namespace {

constexpr double kRowPadding = 1.5;

// The text layout breaks lines only at a line separator, not at a line feed.
QString withLineBreaks(QString text) { return text.replace(u'\n', QChar::LineSeparator); }

}  // namespace

ReceiptPdfParts::ReceiptPdfParts(ReceiptFlow& flow, const ReceiptLayoutStyle& style) : flow_(flow), style_(style) {}

// sizeChange is added to the base size: at a base of 9 points, -1.5 gives 7.5.
PdfText ReceiptPdfParts::value(const QString& text, double sizeChange, std::optional<Qt::Alignment> align,
                               const QColor& color) const {
  return PdfTheme::get().buildText(withLineBreaks(text),
                                   {.pointSize = style_.basePoints + sizeChange, .bold = true, .color = color},
                                   {.textAlign = align});
}

PdfText ReceiptPdfParts::label(const QString& text, std::optional<Qt::Alignment> align) const {
  return PdfTheme::get().buildText(withLineBreaks(text), {.pointSize = labelPoints(), .bold = true},
                                   {.textAlign = align});
}

void ReceiptPdfParts::centred(const QString& text, double points) const {
  flow_.text(PdfTheme::get().buildText(withLineBreaks(text), {.pointSize = points, .bold = true},
                                       {.textAlign = Qt::AlignHCenter}));
}

QList<ReceiptFlow::Cell> ReceiptPdfParts::dataCells(const QString& label, const QString& value, bool isAlert,
                                                    std::optional<double> bothPoints) const {
  const PdfTextStyle labelStyle{.pointSize = bothPoints.value_or(labelPoints()), .bold = true};
  // value() takes a change and not a size, so the wanted size is turned into a difference. With a
  // base of 9 and bothPoints 10 the change is 1 and both texts come out at 10; without bothPoints
  // the label is 8.5 and the value 9.
  const double valueChange = bothPoints ? *bothPoints - style_.basePoints : 0;
  const PdfTheme& theme = PdfTheme::get();
  return {{theme.buildText(withLineBreaks(label), labelStyle), 2},
          {theme.buildText(QStringLiteral(" : "), labelStyle), 0},
          {this->value(value, valueChange, Qt::AlignRight, isAlert ? kAlert : QColor(Qt::black)), 3}};
}

void ReceiptPdfParts::buildDataRow(const QString& label, const QString& value, bool isAlert) const {
  flow_.line(dataCells(label, value, isAlert), kRowPadding);
}

void ReceiptPdfParts::buildSectionHeader(const QString& title) const {
  // value() has no setting for letter spacing, so its result serves as a pattern: the font is
  // copied and spaced out, and a new text is built that keeps the alignment and direction.
  const PdfText plain = value(title.toUpper(), -1, Qt::AlignHCenter);
  QFont spaced = plain.font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  const PdfText header(plain.text(), {.font = spaced,
                                      .color = Qt::black,
                                      .alignment = plain.alignment(),
                                      .direction = plain.direction(),
                                      .maxLines = std::nullopt,
                                      .overflow = TextOverflow::Clip});
  flow_.boxed({{{header, 1}}},
              {.fill = kLightFill, .border = Qt::black, .borderWidth = 0.6, .radius = 2, .paddingAcross = 4,
               .paddingDown = 3},
              0, 6, 4);
}

void ReceiptPdfParts::buildDashedDivider() const { flow_.dashedRule(0.6, 3, 3, 4); }
