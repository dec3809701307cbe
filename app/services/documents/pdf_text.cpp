/*
 * Lays out, measures and paints one styled text with QTextLayout. size() and paint() both go
 * through layOutWithin(), so a box of the measured height holds the painted lines as long as
 * device and width are the same. No layout is kept between calls, which lets one PdfText serve
 * devices of different resolutions.
 */
#include "services/documents/pdf_text.h"

#include <algorithm>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

PdfText::PdfText(QString text, Look look) : text_(std::move(text)), look_(std::move(look)) {}

std::unique_ptr<QTextLayout> PdfText::layOut(const QString& text, QPaintDevice* device, qreal width) const {
  // The device given here sets the font's resolution, so that measures are the device's.
  auto layout = std::make_unique<QTextLayout>(text, look_.font, device);
  // Absolute: in right-to-left text Qt would otherwise mirror left and right.
  QTextOption option(look_.alignment | Qt::AlignAbsolute);
  option.setTextDirection(look_.direction);
  // With a limit of one line, wrapping is off: a long text runs on past the width instead of
  // breaking at a word and losing the rest.
  option.setWrapMode(look_.maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->beginLayout();
  qreal top = 0;
  // Without maxLines the loop ends when createLine() finds no text left and gives an invalid line.
  for (int lines = 0; !look_.maxLines || lines < *look_.maxLines; ++lines) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) {
      break;
    }
    line.setLineWidth(width);
    line.setPosition(QPointF(0, top));
    top += line.height();
  }
  layout->endLayout();
  return layout;
}

std::unique_ptr<QTextLayout> PdfText::layOutWithin(QPaintDevice* device, qreal width) const {
  auto layout = layOut(text_, device, width);
  if (look_.overflow != TextOverflow::Ellipsis || layout->lineCount() == 0) {
    return layout;
  }
  const QTextLine last = layout->lineAt(layout->lineCount() - 1);
  // A text is cut when characters remain after the last line, or when an unwrapped line is wider
  // than the space.
  const bool cut = last.textStart() + last.textLength() < text_.size() || last.naturalTextWidth() > width;
  if (!cut) {
    return layout;
  }
  const QFontMetricsF metrics(look_.font, device);
  // All the text from the last line's start is shortened as one piece. With two lines allowed, the
  // first stays as it was and the second holds the shortened rest.
  const QString rest = metrics.elidedText(text_.mid(last.textStart()), Qt::ElideRight, width);
  return layOut(text_.left(last.textStart()) + rest, device, width);
}

QSizeF PdfText::size(QPaintDevice* device, qreal width) const {
  const auto layout = layOutWithin(device, width);
  qreal widest = 0;
  qreal height = 0;
  for (int index = 0; index < layout->lineCount(); ++index) {
    const QTextLine line = layout->lineAt(index);
    widest = std::max(widest, line.naturalTextWidth());
    height += line.height();
  }
  return {widest, height};
}

// Leaves maxLines and overflow aside, so the result can exceed the width the text is later painted
// in.
qreal PdfText::naturalWidth(QPaintDevice* device) const {
  QTextLayout layout(text_, look_.font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(look_.direction);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return line.isValid() ? line.naturalTextWidth() : 0;
}

PdfText PdfText::onOneLine() const {
  Look look = look_;
  look.maxLines = 1;
  return {text_, look};
}

void PdfText::paint(QPainter& painter, const QRectF& box) const {
  const auto layout = layOutWithin(painter.device(), box.width());
  painter.save();
  if (look_.overflow == TextOverflow::Clip) {
    // Intersecting keeps a clip the caller has already set; restore() then removes this one
    // together with the pen.
    painter.setClipRect(box, Qt::IntersectClip);
  }
  painter.setPen(look_.color);
  layout->draw(&painter, box.topLeft());
  painter.restore();
}
