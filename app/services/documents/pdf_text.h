#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

class QPaintDevice;
class QPainter;
class QRectF;
class QTextLayout;

enum class TextOverflow { Clip, Ellipsis };

// A text of a printed document, with its font, colour, alignment and line limit. Qt
// shapes Arabic and puts it in visual order itself, so the text stays in logical order.
// Sizes are in the units of the device it is measured or painted on.
class PdfText {
 public:
  struct Look {
    QFont font;
    QColor color;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction;
    std::optional<int> maxLines;
    TextOverflow overflow;
  };

  PdfText(QString text, Look look);

  const QString& text() const { return text_; }
  const QFont& font() const { return look_.font; }
  Qt::Alignment alignment() const { return look_.alignment; }
  Qt::LayoutDirection direction() const { return look_.direction; }

  // The width of its widest line and the height of its lines, laid out `width` wide.
  QSizeF size(QPaintDevice* device, qreal width) const;
  // Its width on one line.
  qreal naturalWidth(QPaintDevice* device) const;
  // The same text never broken into lines.
  PdfText onOneLine() const;
  // Lays it out as wide as `box` from the box's top; with Clip nothing shows outside.
  void paint(QPainter& painter, const QRectF& box) const;

 private:
  // At most maxLines lines of `text`, each `width` wide.
  std::unique_ptr<QTextLayout> layOut(const QString& text, QPaintDevice* device, qreal width) const;
  // As layOut, and with Ellipsis a text cut short ends in "…".
  std::unique_ptr<QTextLayout> layOutWithin(QPaintDevice* device, qreal width) const;

  QString text_;
  Look look_;
};
