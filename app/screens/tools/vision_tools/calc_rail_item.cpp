/*
 * Builds one clickable row from a calculator's record and a selected flag, both fixed at
 * construction. The constructor lays out the tile and the texts and makes the choices of look that
 * depend on the selection; paintEvent adds the frame and tint beneath these children. Mouse and
 * keyboard both end in the activated signal, which carries the id and leaves the row itself as it
 * was. A changed selection therefore needs a new row.
 */
#include "calc_rail_item.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "calc_widgets/calc_look.h"
#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/icon_tile.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

CalcRailItem::CalcRailItem(const CalcInfo& info, bool selected, QWidget* parent)
    : QWidget(parent), info_(info), selected_(selected) {
  KeyActivation::install(this, [this] { emit activated(info_.id); }, Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  const QRgb color = calc_look::categoryColor(info.category);
  // The two states swap their colours: a white glyph on the full category colour when selected,
  // else a coloured glyph on a faint tint of it.
  auto* tile = new IconTile(calc_look::calculatorIcon(info.id),
                            {.side = 34,
                             .radius = 10,
                             .fill = selected ? QColor::fromRgba(color) : ui::withAlpha(color, 12),
                             .glyph = selected ? QColor(Qt::white) : QColor::fromRgba(color),
                             .glyphPixels = 17},
                            this);
  auto* title = new ElidedLabel(Localizer::instance().text(info.titleKey), 1, this);
  title->setProperty("role", QStringLiteral("label"));
  title->setProperty("tone", QStringLiteral("ink"));
  auto* description = new ElidedLabel(Localizer::instance().text(info.descKey), 1, this);
  description->setProperty("role", QStringLiteral("fine"));
  description->setProperty("tone", QStringLiteral("muted"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  texts->addWidget(title);
  texts->addWidget(description);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(10);
  row->addWidget(tile, 0, Qt::AlignVCenter);
  row->addLayout(texts, 1);
  // The direction is read once, here, so that the chevron points to the row's end: right in
  // left-to-right layouts, left in right-to-left ones.
  if (selected) {
    auto* chevron = new IconLabel(layoutDirection() == Qt::RightToLeft ? ui::Icon::ChevronLeft : ui::Icon::ChevronRight,
                                  "small", "muted", this);
    calc_look::setTextColor(chevron, QColor::fromRgba(color));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
  }
  // The row has no text of its own, so assistive tools would have no name to announce without
  // this.
  setAccessibleName(title->text());
}

void CalcRailItem::paintEvent(QPaintEvent* /*event*/) {
  if (!selected_ && !hasFocus()) {
    return;
  }
  const QRgb color = calc_look::categoryColor(info_.category);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double radius = ui::scaled(this, 12);
  // A row that only has the focus gets a stronger border and no fill; a selected row looks the
  // same with or without the focus.
  painter.setPen(QPen(ui::withAlpha(color, selected_ ? 35 : 60), 1));
  painter.setBrush(selected_ ? ui::withAlpha(color, 9) : Qt::transparent);
  // The pen is centred on the path, so the half-pixel inset keeps the whole line inside: a row 200
  // wide is framed from 0.5 to 199.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void CalcRailItem::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the row and let go outside it activates nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit activated(info_.id);
  }
}
