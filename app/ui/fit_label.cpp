#include "ui/fit_label.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

double FitLabel::fitAt(int width) const {
  const int needed = QFontMetrics(font()).horizontalAdvance(text());
  return needed <= width || needed == 0 ? 1.0 : static_cast<double>(std::max(width, 1)) / needed;
}

QSize FitLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void FitLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // A painter lays text out in the application's direction unless told: a label kept
  // left to right (a signed number in Arabic) must paint so.
  painter.setLayoutDirection(layoutDirection());
  const QRect area = contentsRect();
  const double factor = fitAt(area.width());
  QFont font = this->font();
  if (factor < 1.0) {
    font.setPixelSize(std::max(1, static_cast<int>(QFontInfo(font).pixelSize() * factor)));
  }
  painter.setFont(font);
  painter.setPen(palette().color(foregroundRole()));
  const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
  painter.drawText(area, across | Qt::AlignVCenter, text());
}
