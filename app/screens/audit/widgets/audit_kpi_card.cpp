/*
 * Builds a card from a tile and three stacked texts, then paints an accent strip over the frame
 * its base class draws. Only the value and the detail can change later, through setFigures; the
 * icon, colour and title stay as constructed. The accent colour is used twice, for the tile's
 * gradient and for the strip.
 */
#include "screens/audit/widgets/audit_kpi_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "screens/sales/pos_ui.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/painting.h"

namespace {

constexpr double kTopBorder = 3;

}  // namespace

AuditKpiCard::AuditKpiCard(ui::Icon icon, QRgb color, const QString& title, const QString& value,
                           const QString& detail, QWidget* parent)
    : DecoratedFrame(PosUi::cardDecoration({.radius = 18}), parent),
      color_(color),
      title_(new QLabel(title, this)),
      value_(new FitLabel(value, this)),
      detail_(new ElidedLabel(detail, 2, this)) {
  // The gradient ends in the same accent at three quarters opacity, so one colour per card is
  // enough.
  QColor fade = QColor::fromRgba(color);
  fade.setAlphaF(0.75F);
  auto* tile = new IconTile(icon,
                            {.side = 46,
                             .radius = 14,
                             .fill = QColor::fromRgba(color),
                             .fillEnd = fade,
                             .glyph = Qt::white,
                             .glyphPixels = 22},
                            this);

  // Names and amounts from outside are shown as they are, never as markup.
  for (QLabel* label : {title_, static_cast<QLabel*>(value_), static_cast<QLabel*>(detail_)}) {
    label->setTextFormat(Qt::PlainText);
  }
  title_->setProperty("role", QStringLiteral("kpiLabel"));
  title_->setProperty("tone", QStringLiteral("muted"));
  value_->setProperty("role", QStringLiteral("kpiValue"));
  value_->setProperty("tone", QStringLiteral("ink"));
  value_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  detail_->setProperty("role", QStringLiteral("fine"));
  detail_->setProperty("tone", QStringLiteral("muted"));

  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(title_);
  texts->addWidget(value_);
  texts->addWidget(detail_);
  texts->addStretch();

  auto* row = new QHBoxLayout(this);
  // The top margin makes room for the strip: 16 + 3 = 19, which leaves the usual 16 between strip
  // and content.
  row->setContentsMargins(16, 16 + static_cast<int>(kTopBorder), 16, 14);
  row->setSpacing(12);
  row->addWidget(tile, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
}

void AuditKpiCard::setFigures(const QString& value, const QString& detail) {
  value_->setText(value);
  detail_->setText(detail);
}

void AuditKpiCard::paintEvent(QPaintEvent* event) {
  // The base class has to paint first, as its card would otherwise cover the strip.
  DecoratedFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = body();
  const double radius = ui::scaled(this, look().radius);
  QPainterPath outline;
  outline.addRoundedRect(card, radius, radius);
  // The strip is 3 high but the corners have a radius of 18, so without the clip its square ends
  // would stick out past the rounded corners.
  painter.setClipPath(outline);
  painter.fillRect(QRectF(card.left(), card.top(), card.width(), ui::scaled(this, kTopBorder)),
                   QColor::fromRgba(color_));
}
