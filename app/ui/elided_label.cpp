#include "ui/elided_label.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent), maxLines_(std::max(1, maxLines)) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Lines start at the top: a short text given room for more lines stays by its title.
  setAlignment(Qt::AlignLeading | Qt::AlignTop);
}

QStringList ElidedLabel::linesAt(int width) const {
  const QFontMetrics metrics(font());
  QTextLayout layout(text(), font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(layoutDirection());
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (lines.size() == maxLines_ - 1) {
      // The last line takes the rest of the text and ends with an ellipsis if it must.
      lines << metrics.elidedText(text().mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text().mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics metrics(font());
  const QMargins margins = contentsMargins();
  return {metrics.horizontalAdvance(text()) + margins.left() + margins.right(),
          metrics.height() + margins.top() + margins.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {0, QFontMetrics(font()).height() + contentsMargins().top() + contentsMargins().bottom()};
}

int ElidedLabel::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  const auto lines = static_cast<int>(linesAt(width - margins.left() - margins.right()).size());
  return std::max(1, lines) * QFontMetrics(font()).lineSpacing() + margins.top() + margins.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // A painter lays text out in the application's direction unless told: a label kept
  // left to right (a signed number in Arabic) must paint so.
  painter.setLayoutDirection(layoutDirection());
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const QStringList lines = linesAt(area.width());
  const int lineHeight = QFontMetrics(font()).lineSpacing();
  const int total = static_cast<int>(lines.size()) * lineHeight;
  int top = area.top();
  if (alignment() & Qt::AlignVCenter) {
    top += std::max(0, (area.height() - total) / 2);
  }
  const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask);
  for (const QString& line : lines) {
    painter.drawText(QRect(area.left(), top, area.width(), lineHeight), across | Qt::AlignVCenter, line);
    top += lineHeight;
  }
}
