#include "services/receipts/receipt_flow.h"

#include <algorithm>

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace {

constexpr double kRowGap = 2;       // between a row's label and its value
constexpr double kLineGap = 0.6;    // below every text and row
constexpr double kPadding = 1.5;    // inside a frame
constexpr double kCellPadding = 0.8;
constexpr double kSlack = 0.3;
const QColor kRuleColor(0xB0, 0xB8, 0xC4);

}  // namespace

ReceiptFlow::ReceiptFlow(QPaintDevice* device, QPainter* painter, double leftMillimetres, double widthMillimetres,
                         double topMillimetres)
    : device_(device),
      painter_(painter),
      acrossPerMillimetre_(device->logicalDpiX() / 25.4),
      downPerMillimetre_(device->logicalDpiY() / 25.4),
      left_(leftMillimetres),
      width_(widthMillimetres),
      y_(topMillimetres) {}

double ReceiptFlow::height(const PdfText& text, double widthMillimetres) const {
  return text.size(device_, across(widthMillimetres)).height() / downPerMillimetre_;
}

void ReceiptFlow::paint(const PdfText& text, double left, double top, double width, double height) const {
  if (painter_) {
    text.paint(*painter_, QRectF(across(left), down(top), across(width), down(height)));
  }
}

void ReceiptFlow::text(const PdfText& text) {
  const double tall = height(text, width_);
  paint(text, left_, y_, width_, tall);
  y_ += tall + kLineGap;
}

void ReceiptFlow::row(const PdfText& label, const PdfText& value, Qt::LayoutDirection direction) {
  // A little over its natural width, which the layout rounds: exactly that would wrap it.
  const double labelWidth = std::min(label.naturalWidth(device_) / acrossPerMillimetre_ + kSlack, width_ / 2);
  const double valueWidth = width_ - labelWidth - kRowGap;
  const bool leftToRight = direction == Qt::LeftToRight;
  const double labelLeft = leftToRight ? left_ : left_ + width_ - labelWidth;
  const double valueLeft = leftToRight ? left_ + labelWidth + kRowGap : left_;
  const double tall = std::max(height(label, labelWidth), height(value, valueWidth));
  paint(label, labelLeft, y_, labelWidth, tall);
  paint(value, valueLeft, y_, valueWidth, tall);
  y_ += tall + kLineGap;
}

void ReceiptFlow::outline(const QRectF& millimetres, double radius) const {
  if (!painter_) {
    return;
  }
  painter_->save();
  painter_->setPen(QPen(kRuleColor, across(0.2)));
  painter_->setBrush(Qt::NoBrush);
  const QRectF box(across(millimetres.left()), down(millimetres.top()), across(millimetres.width()),
                   down(millimetres.height()));
  if (radius > 0) {
    painter_->drawRoundedRect(box, across(radius), down(radius));
  } else {
    painter_->drawRect(box);
  }
  painter_->restore();
}

void ReceiptFlow::framed(const QList<PdfText>& texts) {
  const double inner = width_ - 2 * kPadding;
  double tall = 2 * kPadding - kLineGap;
  for (const PdfText& text : texts) {
    tall += height(text, inner) + kLineGap;
  }
  outline(QRectF(left_, y_, width_, tall), 1);
  double top = y_ + kPadding;
  for (const PdfText& text : texts) {
    const double textHeight = height(text, inner);
    paint(text, left_ + kPadding, top, inner, textHeight);
    top += textHeight + kLineGap;
  }
  y_ += tall + kLineGap;
}

void ReceiptFlow::table(const QList<QList<PdfText>>& rows, const QList<double>& weights) {
  double share = 0;
  for (const double weight : weights) {
    share += weight;
  }
  for (const QList<PdfText>& row : rows) {
    double tall = 0;
    for (qsizetype column = 0; column < row.size(); ++column) {
      tall = std::max(tall, height(row[column], width_ * weights.value(column) / share - 2 * kCellPadding));
    }
    tall += 2 * kCellPadding;
    double left = left_;
    for (qsizetype column = 0; column < row.size(); ++column) {
      const double wide = width_ * weights.value(column) / share;
      outline(QRectF(left, y_, wide, tall), 0);
      paint(row[column], left + kCellPadding, y_ + kCellPadding, wide - 2 * kCellPadding, tall - 2 * kCellPadding);
      left += wide;
    }
    y_ += tall;
  }
  y_ += kLineGap;
}

void ReceiptFlow::picture(const QImage& image, double heightMillimetres) {
  if (image.isNull()) {
    return;
  }
  const QSizeF fitted = QSizeF(image.size()).scaled(QSizeF(width_, heightMillimetres), Qt::KeepAspectRatio);
  if (painter_) {
    const QRectF box(across(left_ + (width_ - fitted.width()) / 2), down(y_), across(fitted.width()),
                     down(fitted.height()));
    painter_->save();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
    painter_->drawImage(box, image);
    painter_->restore();
  }
  y_ += fitted.height() + kLineGap;
}

void ReceiptFlow::rule() {
  space(kLineGap);
  if (painter_) {
    painter_->save();
    painter_->setPen(QPen(kRuleColor, down(0.2)));
    painter_->drawLine(QPointF(across(left_), down(y_)), QPointF(across(left_ + width_), down(y_)));
    painter_->restore();
  }
  space(1.5);
}

void ReceiptFlow::space(double millimetres) { y_ += millimetres; }
