/*
 * Draws one figure as a rounded tile with an icon, a value and a title stacked from the top. The
 * constructor hands the texts and the icon to child widgets and keeps the two colours, which
 * paintEvent needs at every repaint. The value label is kept as well, so that valueLabel() can
 * give it out.
 */
#include "screens/repairing/pages/repair_stat_tile.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

constexpr double kRadius = 16;

}  // namespace

// The value label is made without a parent; adding it to the layout below gives it to the tile,
// which then deletes it.
RepairStatTile::RepairStatTile(const Params& params, QWidget* parent)
    : QWidget(parent), start_(params.start), end_(params.end), value_(new FitLabel(params.value)) {
  value_->setProperty("role", QStringLiteral("kpiValue"));
  value_->setProperty("tone", QStringLiteral("onBrand"));
  auto* title = new ElidedLabel(params.title, 2);
  title->setProperty("role", QStringLiteral("kpiLabel"));
  title->setProperty("tone", QStringLiteral("onBrandSoft"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(6);
  layout->addWidget(new IconTile(params.icon, {.side = 34,
                                               .radius = 10,
                                               .fill = ui::withAlpha(0xFFFFFFFF, 22),
                                               .glyph = QColor(Qt::white),
                                               .glyphPixels = 17}));
  layout->addWidget(value_);
  layout->addWidget(title);
  // As tall as what it shows: the panel's spare height goes below the latest jobs.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void RepairStatTile::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The gradient is built from the current rectangle at each paint, so it still runs from corner
  // to corner after a resize.
  QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
  gradient.setColorAt(0, QColor::fromRgba(start_));
  gradient.setColorAt(1, QColor::fromRgba(end_));
  // Without this the painter's default pen would draw a thin outline around the tile.
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  const double radius = ui::scaled(this, kRadius);
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
