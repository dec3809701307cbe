/*
 * Measures and paints a label and value pair by hand, without child widgets. sizeHint and
 * paintEvent take their fonts from the same two helpers and scale the same constants, so a change
 * to one must be matched in the other or the text no longer fits its row.
 */
#include "screens/sales/pos_summary_row.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/painting.h"

namespace {

// Unscaled sizes; each goes through ui::scaled before use.
constexpr double kRowPadding = 5;
constexpr double kIconPixels = 16;
constexpr double kIconGap = 8;
constexpr double kValueGap = 12;

}  // namespace

PosSummaryRow::PosSummaryRow(const Params& params, QWidget* parent) : QWidget(parent), params_(params) {
  // Only the stored copy is converted: params() returns the converted value, while the accessible
  // name below uses the caller's plain text.
  params_.value = l10n::leftToRight(params.value);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(params.label + QLatin1Char(' ') + params.value);
}

QFont PosSummaryRow::labelFont() const { return ui::scaledFont(this, params_.size, params_.bold ? 800 : 500); }

QFont PosSummaryRow::valueFont() const { return ui::scaledFont(this, params_.size, params_.bold ? 900 : 700); }

QSize PosSummaryRow::sizeHint() const {
  const double icon = params_.icon ? ui::scaled(this, kIconPixels + kIconGap) : 0;
  const double width = icon + QFontMetricsF(labelFont()).horizontalAdvance(params_.label) +
                       ui::scaled(this, kValueGap) + QFontMetricsF(valueFont()).horizontalAdvance(params_.value);
  const double height = std::max(QFontMetricsF(labelFont()).height(), QFontMetricsF(valueFont()).height()) +
                        2 * ui::scaled(this, kRowPadding);
  // Rounded up, since a width of 120.3 cut to 120 would already elide the label.
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

// A layout may squeeze the row to any width, and the label is then elided, but the height is kept.
QSize PosSummaryRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

bool PosSummaryRow::event(QEvent* event) {
  // The hints depend on font and scale, so layouts must ask for them again.
  if (event->type() == QEvent::StyleChange) {
    updateGeometry();
  }
  return QWidget::event(event);
}

void PosSummaryRow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  QRectF line(rect());
  if (params_.icon) {
    const double side = ui::scaled(this, kIconPixels);
    const QRectF box(rightToLeft ? line.right() - side : line.left(), line.top(), side, line.height());
    ui::paintGlyph(painter, box, *params_.icon, QColor::fromRgba(ui::colors::muted), side);
    const double step = side + ui::scaled(this, kIconGap);
    // At scale 1 the icon takes 16 + 8 = 24 off the leading side, which is the right one in
    // right-to-left layouts.
    line.adjust(rightToLeft ? 0 : step, 0, rightToLeft ? -step : 0, 0);
  }
  const QFont value = valueFont();
  // The value is served first and the label gets the rest: on a line of 200 with a value of 60,
  // the label has 200 - 60 - 12 = 128.
  const double valueWidth = std::min(QFontMetricsF(value).horizontalAdvance(params_.value), line.width());
  const QRectF valueBox(rightToLeft ? line.left() : line.right() - valueWidth, line.top(), valueWidth, line.height());
  painter.setFont(value);
  painter.setPen(params_.color);
  painter.drawText(valueBox, Qt::AlignVCenter | Qt::AlignHCenter, params_.value);

  const double labelWidth = std::max(0.0, line.width() - valueWidth - ui::scaled(this, kValueGap));
  const QRectF labelBox(rightToLeft ? line.right() - labelWidth : line.left(), line.top(), labelWidth, line.height());
  const QFont label = labelFont();
  painter.setFont(label);
  painter.setPen(QColor::fromRgba(params_.bold ? ui::colors::heading : ui::colors::muted));
  // AlignAbsolute stops Qt from mirroring a side that was already chosen for the layout direction.
  painter.drawText(labelBox, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute,
                   QFontMetricsF(label).elidedText(params_.label, Qt::ElideRight, labelWidth));
}
