#include "screens/inventory/stock_hub/stock_action_tile.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/tints.h"
#include "widgets/app_buttons.h"

StockActionTile::StockActionTile(const Params& params, QWidget* parent)
    : DecoratedFrame(StockUi::card(14), parent), onView_(params.onView) {
  if (onView_) {
    setCursor(Qt::PointingHandCursor);
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(new IconTile(params.icon,
                              {.side = 40,
                               .radius = 12,
                               .fill = QColor::fromRgba(params.color),
                               .fillEnd = ui::withAlpha(params.color, 70),
                               .glyph = Qt::white,
                               .glyphPixels = 19},
                              this));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new ElidedLabel(params.title, 1, this);
  title->setProperty("role", QStringLiteral("panelTitle"));
  texts->addWidget(title);
  auto* subtitle = new ElidedLabel(params.subtitle, 1, this);
  subtitle->setProperty("role", QStringLiteral("fine"));
  subtitle->setProperty("tone", QStringLiteral("muted"));
  texts->addWidget(subtitle);
  top->addLayout(texts, 1);
  column->addLayout(top);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  view_ = AppButtons::primary(l10n::text(params.adds ? "view" : "stk_open"), params.onView,
                              {.color = ui::colors::ink, .icon = ui::Icon::ListAlt}, this);
  buttons->addWidget(view_, 1);
  if (params.adds) {
    add_ = AppButtons::secondary(l10n::text("add"), params.onAdd, {.color = params.color, .icon = ui::Icon::Plus},
                                 this);
    buttons->addWidget(add_, 1);
  }
  column->addLayout(buttons);
}

void StockActionTile::mouseReleaseEvent(QMouseEvent* event) {
  if (onView_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    onView_();
    return;
  }
  DecoratedFrame::mouseReleaseEvent(event);
}
