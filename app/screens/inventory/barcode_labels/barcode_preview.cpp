/*
 * Draws the code field as bars with its text centred beneath, encoding the text anew at each
 * paint.
 */
#include "screens/inventory/barcode_labels/barcode_preview.h"

#include <QPainter>

#include "services/barcode/code128_symbol.h"

BarcodePreview::BarcodePreview(QWidget* parent) : QWidget(parent) { setMinimumHeight(96); }

void BarcodePreview::setCode(const QString& codeField) {
  text_ = Code128Symbol::previewText(codeField);
  update();
}

void BarcodePreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const std::optional<Code128Symbol> symbol = Code128Symbol::encode(text_);
  if (!symbol) {
    return;
  }
  const QFontMetrics metrics(font());
  // Leaves 12 pixels at each side until the bars reach 240: a width of 260 gives 236 from x = 12,
  // a width of 400 gives 240 from x = 80.
  const qreal barsWidth = qMin<qreal>(width() - 24, 240);
  const QRectF bars((width() - barsWidth) / 2, 8, barsWidth, height() - 16 - metrics.height());
  symbol->paint(painter, bars);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(0, bars.bottom(), width(), metrics.height() + 4), Qt::AlignHCenter | Qt::AlignTop, text_);
}
