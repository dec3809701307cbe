/*
 * Paints the bars and answers hover requests with the text of the point under the mouse. Widget
 * coordinates are zoomed while StockChartLayout works in natural sizes, so lengths are divided by
 * the zoom before they go in and multiplied by it when they come out. Nothing is cached: painting
 * and hit testing both work from params_ and the present size. Each mirrors the slots for
 * right-to-left layouts on its own, and the two must agree or a bar would show another point's
 * text.
 */
#include "screens/inventory/stock_ui/stock_bar_chart.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "screens/inventory/stock_ui/stock_chart_layout.h"
#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr double kAxis = 1;
constexpr double kLabelGap = 6;
constexpr double kBarRadius = 6;
constexpr double kProfitRadius = 4;

// A bar standing on `base`, its top corners rounded.
void paintBar(QPainter& painter, const QRectF& bar, double radius, const QBrush& brush) {
  // The radius is capped by the bar's height, so a bar 2 high gets corners of 2, not 6. drawPath
  // also strokes with the current pen, so the caller sets Qt::NoPen first.
  painter.setBrush(brush);
  painter.drawPath(ui::topRoundedRect(bar, std::min(radius, bar.height())));
}

}  // namespace

StockBarChart::StockBarChart(const Params& params, QWidget* parent) : QWidget(parent), params_(params) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
}

QSize StockBarChart::sizeHint() const { return {400, ui::scaledPixels(this, params_.height)}; }

// The zero width lets a layout squeeze the chart; bars then narrow and fewer slots are labelled.
QSize StockBarChart::minimumSizeHint() const { return {0, ui::scaledPixels(this, params_.height)}; }

QFont StockBarChart::labelFont() const { return ui::scaledFont(this, 10.5, 600); }

double StockBarChart::labelRowHeight() const { return QFontMetricsF(labelFont()).height(); }

double StockBarChart::plotHeight() const {
  // The label row is measured in an already scaled font, so only the axis and gap are scaled here.
  // A widget too short for them gets a plot of 0, not a negative one.
  return std::max(0.0, height() - ui::scaled(this, kAxis + kLabelGap) - labelRowHeight());
}

double StockBarChart::maximum() const {
  // Starting at 0 means that no points, or only negative values, give 0, for which no bars are
  // drawn.
  double largest = 0;
  for (const StockChartPoint& point : params_.points) {
    largest = std::max(largest, point.value);
  }
  return largest;
}

StockChartLayout StockBarChart::chartLayout() const {
  return StockChartLayout(static_cast<int>(params_.points.size()), width() / ui::scaled(this, 1));
}

int StockBarChart::slotAt(QPoint position) const {
  // Leaving early here also keeps the division below from meeting zero points and the next one a
  // zero width.
  if (params_.points.isEmpty() || position.y() < 0 || position.y() >= plotHeight() || width() <= 0) {
    return -1;
  }
  const double slot = static_cast<double>(width()) / params_.points.size();
  const int index = static_cast<int>(position.x() / slot);
  // With 12 points over 300 pixels a slot is 25 wide, so x = 60 falls in index 2; right to left
  // that is point 11 - 2 = 9. The clamp below gives positions past either side to the nearest end
  // slot.
  const int fromStart =
      layoutDirection() == Qt::RightToLeft ? static_cast<int>(params_.points.size()) - 1 - index : index;
  return std::clamp(fromStart, 0, static_cast<int>(params_.points.size()) - 1);
}

bool StockBarChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int slot = slotAt(help->pos());
    if (slot >= 0 && !params_.points.at(slot).tooltip.isEmpty()) {
      QToolTip::showText(help->globalPos(), params_.points.at(slot).tooltip, this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  if (event->type() == QEvent::StyleChange) {
    // Both size hints depend on the scale, so the parent layout has to ask for them again after a
    // style change.
    updateGeometry();
  }
  return QWidget::event(event);
}

void StockBarChart::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double scale = ui::scaled(this, 1);
  const StockChartLayout layout = chartLayout();
  const double plot = plotHeight();
  const double axis = ui::scaled(this, kAxis);
  painter.fillRect(QRectF(0, plot, width(), axis), QColor::fromRgba(ui::colors::hairline));

  const double largest = maximum();
  const double slot = layout.slotWidth() * scale;
  const double barWidth = layout.barWidth() * scale;
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  const QColor top = ui::towardWhite(params_.color, 30);
  const QColor bottom = QColor::fromRgba(params_.color);
  const QFont font = labelFont();
  const double labelTop = plot + axis + ui::scaled(this, kLabelGap);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < params_.points.size(); ++i) {
    const StockChartPoint& point = params_.points.at(i);
    // Right to left, point 0 takes the last slot: at width 300 and slot 25 its left edge is 275.
    const double left = rightToLeft ? width() - (i + 1) * slot : i * slot;
    const double centre = left + slot / 2;
    // Heights are computed at the natural size, then drawn at the zoom.
    const double bar = StockChartLayout::barHeight(point.value, largest, plot / scale) * scale;
    if (bar > 0) {
      const QRectF box(centre - barWidth / 2, plot - bar, barWidth, bar);
      QLinearGradient gradient(box.topLeft(), box.bottomLeft());
      gradient.setColorAt(0, top);
      gradient.setColorAt(1, bottom);
      paintBar(painter, box, ui::scaled(this, kBarRadius), gradient);
    }
    // Drawn after the value's bar so that it lies in front; without a positive profit there is
    // nothing to draw.
    if (const auto profit = StockChartLayout::profitHeight(point.profit, point.value, largest, plot / scale)) {
      const double profitWidth = layout.profitWidth() * scale;
      const QRectF box(centre - profitWidth / 2, plot - *profit * scale, profitWidth, *profit * scale);
      paintBar(painter, box, ui::scaled(this, kProfitRadius), QColor::fromRgba(params_.profitColor));
    }
    if (layout.isLabelled(i)) {
      // The text pen and the clip must not outlast the label: the pen would outline the next bars
      // and the clip would hide them.
      painter.save();
      painter.setFont(font);
      painter.setPen(QColor::fromRgba(ui::colors::muted));
      const QRectF cell(left, labelTop, slot, labelRowHeight());
      painter.setClipRect(cell);
      painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, point.label);
      painter.restore();
    }
  }
}
