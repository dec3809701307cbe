/*
 * Builds a label's texts once, then arranges and paints them with the barcode on the page it is
 * given. The constructor fixes wording and type sizes; paint() measures the texts anew on the
 * painter's device, since their extents depend on its resolution. Measuring comes before painting
 * because the height of the whole column must be known before its top can be placed.
 */
#include "services/barcode/label_painter.h"

#include <algorithm>
#include <utility>

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include "services/barcode/label_content.h"
#include "services/barcode/label_price_text.h"
#include "services/documents/pdf_theme.h"

namespace {

// Every text of a label is bold and one line.
PdfText labelText(const QString& text, double points, Qt::Alignment alignment) {
  return PdfTheme::get().buildText(text, {.pointSize = points, .bold = true},
                                   {.maxLines = 1, .overflow = TextOverflow::Clip, .textAlign = alignment});
}

std::optional<PdfText> labelTextIf(bool shown, const QString& text, double points, Qt::Alignment alignment) {
  return shown ? std::optional<PdfText>(labelText(text, points, alignment)) : std::nullopt;
}

}  // namespace

// Members are initialised in the order they are declared, so code_ can read the text from symbol_,
// which is declared before it; the `symbol` parameter has been moved from by then.
LabelPainter::LabelPainter(const LabelLayout& layout, Code128Symbol symbol, const LabelContent& content)
    : layout_(layout),
      symbol_(std::move(symbol)),
      name_(labelTextIf(layout.printName, content.displayName.toUpper(), layout.nameFontPoints, Qt::AlignLeft)),
      price_(labelTextIf(layout.printPrice, LabelPriceText::of(content.currencySymbol, content.price),
                         layout.priceFontPoints, Qt::AlignRight)),
      code_(labelText(symbol_.text(), layout.codeFontPoints, Qt::AlignHCenter)) {}

void LabelPainter::paint(QPainter& painter) const {
  QPaintDevice* device = painter.device();
  // Device units per millimetre; a printer may resolve finer across than down.
  const double across = device->logicalDpiX() / 25.4;
  const double down = device->logicalDpiY() / 25.4;
  const double pageWidth = layout_.size.width * across;
  const double contentLeft = LabelLayout::kSideMargin * across;
  const double contentWidth = pageWidth - 2 * contentLeft;

  // The price takes its natural width first and the name gets what is left, so a long name is
  // clipped rather than pushing into the price.
  const double priceWidth = price_ ? price_->naturalWidth(device) : 0;
  const double gap = name_ && price_ ? LabelLayout::kNamePriceGap * across : 0;
  // A price as wide as the row leaves the name a width of zero, not a negative one.
  const double nameWidth = std::max(0.0, contentWidth - priceWidth - gap);
  const double nameHeight = name_ ? name_->size(device, nameWidth).height() : 0;
  const double priceHeight = price_ ? price_->size(device, priceWidth).height() : 0;
  const double rowHeight = std::max(nameHeight, priceHeight);
  const double rowSpace = layout_.hasTextRow() ? rowHeight + LabelLayout::kRowGap * down : 0;
  const double barsWidth = layout_.barcodeWidth * across;
  const double barsHeight = layout_.barcodeHeight * down;
  const double codeHeight = code_.size(device, contentWidth).height();

  // With 10 units per millimetre, a 25 mm label, a row space of 38, bars of 175 and a code of 21,
  // the top is (250 - 234) / 2 = 8. A column higher than the label gets a negative top and runs
  // over equally above and below.
  const double top = (layout_.size.height * down - (rowSpace + barsHeight + codeHeight)) / 2;
  const double rowBottom = top + rowHeight;
  if (name_) {
    name_->paint(painter, QRectF(contentLeft, rowBottom - nameHeight, nameWidth, nameHeight));
  }
  if (price_) {
    price_->paint(painter,
                  QRectF(contentLeft + contentWidth - priceWidth, rowBottom - priceHeight, priceWidth, priceHeight));
  }
  const QRectF bars((pageWidth - barsWidth) / 2, top + rowSpace, barsWidth, barsHeight);
  symbol_.paint(painter, bars);
  code_.paint(painter, QRectF(contentLeft, bars.bottom(), contentWidth, codeHeight));
}
