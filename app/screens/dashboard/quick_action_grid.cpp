/*
 * Builds one card per quick action and passes clicks to onTap. QuickActions::columns() sets both
 * the column count, through the layout's callback, and the cards' proportion, on each resize.
 */
#include "screens/dashboard/quick_action_grid.h"

#include <QResizeEvent>

#include "screens/dashboard/quick_action_card.h"
#include "ui/column_grid_layout.h"
#include "ui/look.h"

QuickActionGrid::QuickActionGrid(const std::vector<QuickAction>& actions,
                                 std::function<void(const QuickAction&)> onTap, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("quickActionGrid"));
  auto* layout = new ColumnGridLayout([](double width, int) { return QuickActions::columns(width).count; }, 4, this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setEqualRowHeights(true);
  for (const QuickAction& action : actions) {
    // Width 0 gives the one-column aspect of 3.2, used until resizeEvent() knows the real width.
    auto* card = new QuickActionCard(action, QuickActions::columns(0).aspect, this);
    connect(card, &QAbstractButton::clicked, this, [onTap, action] { onTap(action); });
    cards_.push_back(card);
    layout->addWidget(card);
  }
}

void QuickActionGrid::resizeEvent(QResizeEvent* event) {
  // The column limits are natural widths: 1100 pixels at scale 2 count as 550, which is two
  // columns.
  const double aspect = QuickActions::columns(event->size().width() / Look::scaleOf(this)).aspect;
  for (QuickActionCard* card : cards_) {
    card->setAspect(aspect);
  }
  QWidget::resizeEvent(event);
}
