/*
 * Works out a round value axis for four weekly amounts and paints them as a line chart. axisStep()
 * picks the distance between labels, axisTop() rounds the largest week up to a multiple of it, and
 * axisText() shortens the labels. paintEvent() reserves the margins from the label widths first,
 * then draws labels, shaded area, line and dots, so that the dots cover the line.
 */
#include "screens/dashboard/revenue_line_chart.h"

#include <algorithm>
#include <cmath>

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// The number of steps aimed at. Rounding the step up can leave three: a largest week of 60 gets a
// step of 20.
constexpr int kTicks = 4;

}  // namespace

RevenueLineChart::RevenueLineChart(std::array<double, 4> weeks, QWidget* parent) : QWidget(parent), weeks_(weeks) {
  setObjectName(QStringLiteral("revenueLineChart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

double RevenueLineChart::axisStep(const std::array<double, 4>& weeks) {
  const double largest = *std::max_element(weeks.begin(), weeks.end());
  // Written as a negation so that NaN is caught too. The logarithm below needs a positive, finite
  // number.
  if (!(largest > 0) || !std::isfinite(largest)) {
    return 1;
  }
  // For 35000 the rough step is 8750 and the power 1000. Even 5 * 1000 is too small, so the loop
  // finds nothing and the step is 10000.
  const double rough = largest / kTicks;
  const double power = std::pow(10, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (factor * power >= rough) {
      return factor * power;
    }
  }
  return 10 * power;
}

double RevenueLineChart::axisTop(const std::array<double, 4>& weeks) {
  const double step = axisStep(weeks);
  const double largest = *std::max_element(weeks.begin(), weeks.end());
  // 35000 over a step of 10000 is 3.5, rounded up to 4, so the top is 40000. With no positive week
  // the top is one step, which keeps paintEvent() from dividing by zero.
  return largest > 0 ? step * std::ceil(largest / step) : step;
}

QString RevenueLineChart::axisText(double value) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const auto shortened = [&english](double number, const char* unit) {
    // One decimal is shown only for a fraction below 10: 2500 becomes "2.5k" and 2000 becomes
    // "2k".
    const QString text = english.toString(number, 'f', number < 10 && number != std::floor(number) ? 1 : 0);
    return text + QLatin1String(unit);
  };
  if (std::abs(value) >= 1e6) {
    return shortened(value / 1e6, "M");
  }
  if (std::abs(value) >= 1e3) {
    return shortened(value / 1e3, "k");
  }
  return english.toString(value, 'f', 0);
}

QSize RevenueLineChart::sizeHint() const { return {ui::scaledPixels(this, 420), ui::scaledPixels(this, 220)}; }

QSize RevenueLineChart::minimumSizeHint() const { return {ui::scaledPixels(this, 200), ui::scaledPixels(this, 160)}; }

void RevenueLineChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Numbers and week names read left to right in every language.
  painter.setLayoutDirection(Qt::LeftToRight);
  const auto px = [this](double natural) { return ui::scaled(this, natural); };
  const QFont labels = ui::scaledFont(this, 11, 600);
  painter.setFont(labels);
  const double top = axisTop(weeks_);
  const double axisWidth = painter.fontMetrics().horizontalAdvance(axisText(top)) + px(10);
  // The first and last week's names stand centred under their points, inside the widget.
  const double halfName = painter.fontMetrics().horizontalAdvance(QStringLiteral("Week 4")) / 2.0 + px(2);
  const QRectF plot = QRectF(rect()).adjusted(std::max(axisWidth, halfName), px(10), -halfName, -px(28));
  const auto pointAt = [&](std::size_t week) {
    // Four points have three gaps between them, so the first week stands on the plot's left edge
    // and the last on its right.
    const double x = plot.left() + plot.width() * static_cast<double>(week) / 3.0;
    // A week of 10000 under a top of 40000 stands a quarter of the way up. The clamp keeps a
    // negative week on the base line.
    return QPointF(x, plot.bottom() - plot.height() * std::clamp(weeks_[week] / top, 0.0, 1.0));
  };

  painter.setPen(ui::withAlpha(ui::colors::muted, 100));
  // Rounded because the quotient of two doubles can fall just short of a whole number, and a plain
  // cast would then lose a step.
  const int ticks = static_cast<int>(std::lround(top / axisStep(weeks_)));
  for (int tick = 0; tick <= ticks; ++tick) {
    const double y = plot.bottom() - plot.height() * tick / ticks;
    const QRectF box(0, y - px(8), axisWidth - px(6), px(16));
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, axisText(top * tick / ticks));
  }
  for (std::size_t week = 0; week < weeks_.size(); ++week) {
    const QPointF point = pointAt(week);
    const QRectF box(point.x() - px(40), plot.bottom() + px(8), px(80), px(16));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("Week %1").arg(week + 1));
  }

  QPainterPath line(pointAt(0));
  for (std::size_t week = 1; week < weeks_.size(); ++week) {
    line.lineTo(pointAt(week));
  }
  // A copy is closed along the base line for the shading; the line itself has to stay open, or its
  // stroke would run round the area.
  QPainterPath area = line;
  area.lineTo(plot.right(), plot.bottom());
  area.lineTo(plot.left(), plot.bottom());
  area.closeSubpath();
  QLinearGradient shade(plot.topLeft(), plot.bottomLeft());
  shade.setColorAt(0, ui::withAlpha(ui::colors::accent, 28));
  shade.setColorAt(1, ui::withAlpha(ui::colors::accent, 2));
  painter.fillPath(area, shade);
  painter.setPen(QPen(QColor::fromRgba(ui::colors::accent), px(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(line);
  // Set only after the line is drawn, since drawPath() would fill the line's path with it.
  painter.setBrush(Qt::white);
  for (std::size_t week = 0; week < weeks_.size(); ++week) {
    painter.drawEllipse(pointAt(week), px(4.5), px(4.5));
  }
}
