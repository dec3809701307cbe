/*
 * Assembles a figure card from labels and an icon tile, then paints the accent strip itself. The
 * constructor fixes the content: the badge and the lower line are created only when their texts
 * are given, and their pointers stay null otherwise. Only the colour is kept for later, because
 * paintEvent needs it for the strip.
 */
#include "screens/inventory/stock_ui/stock_kpi_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/inventory/stock_ui/stock_ui.h"
#include "l10n/left_to_right.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/painting.h"
#include "ui/pill.h"
#include "ui/tints.h"

namespace {

constexpr double kStripWidth = 4;
constexpr double kStripInset = 14;

}  // namespace

StockKpiCard::StockKpiCard(const Params& params, QWidget* parent)
    : DecoratedFrame(StockUi::card(), parent),
      color_(params.color),
      value_(new FitLabel(l10n::leftToRight(params.value), this)) {
  // This row has no parent because addLayout() below hands it to the card's main layout.
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new IconTile(params.icon,
                              {.side = 34,
                               .radius = 10,
                               .fill = QColor::fromRgba(params.color),
                               .fillEnd = ui::towardWhite(params.color, 35),
                               .glyph = Qt::white,
                               .glyphPixels = 18},
                              this),
                 0, Qt::AlignTop);
  auto* label = new ElidedLabel(params.label, 2, this);
  label->setProperty("role", QStringLiteral("kpiLabel"));
  label->setProperty("tone", QStringLiteral("muted"));
  // The stretch gives the label the spare width, which pushes a badge to the far end of the row.
  top->addWidget(label, 1);
  if (!params.badge.isEmpty()) {
    badge_ = new Pill(l10n::leftToRight(params.badge), params.color,
                      {.fillPercent = 10, .textPixels = 11, .weight = 800, .paddingX = 8, .paddingY = 3}, std::nullopt,
                      this);
    top->addWidget(badge_, 0, Qt::AlignTop);
  }

  value_->setProperty("role", QStringLiteral("kpiValue"));
  value_->setProperty("tone", QStringLiteral("ink"));
  value_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 16, 14);
  layout->setSpacing(8);
  layout->addLayout(top);
  layout->addWidget(value_);
  if (!params.sub.isEmpty()) {
    sub_ = new ElidedLabel(params.sub, 2, this);
    sub_->setProperty("role", QStringLiteral("fine"));
    sub_->setProperty("tone", QStringLiteral("faint"));
    layout->addWidget(sub_);
  }
  // When the card is made taller than its content, the extra height gathers here and the figure
  // stays up under its label.
  layout->addStretch();
}

void StockKpiCard::paintEvent(QPaintEvent* event) {
  // The frame must be painted first, since its background would otherwise cover the strip.
  DecoratedFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = body();
  const double width = ui::scaled(this, kStripWidth);
  const double inset = ui::scaled(this, kStripInset);
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // The strip follows the layout direction, sitting on the right edge when right to left. At
  // natural size a body 100 high leaves a strip 72 long, 14 short of each end, clear of the card's
  // corners.
  const QRectF strip(rightToLeft ? card.right() - width : card.left(), card.top() + inset, width,
                     card.height() - 2 * inset);
  QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
  gradient.setColorAt(0, QColor::fromRgba(color_));
  gradient.setColorAt(1, ui::towardWhite(color_, 35));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  // Half the width as radius makes both ends of the strip fully round.
  const double radius = width / 2;
  painter.drawRoundedRect(strip, radius, radius);
}
