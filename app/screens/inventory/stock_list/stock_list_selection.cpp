/*
 * Builds the banner once, hidden, and lets setCount() drive both its text and its visibility. The
 * list reports each change of its ticked rows; the delete button only runs the callback it was
 * given.
 */
#include "screens/inventory/stock_list/stock_list_selection.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

StockListSelection::StockListSelection(Params params, QWidget* parent)
    : QWidget(parent), countText_(std::move(params.countText)), text_(new QLabel(this)) {
  setObjectName(params.name);
  setProperty("role", QStringLiteral("selectionBanner"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  if (params.tick) {
    auto* tick = new QLabel(this);
    tick->setPixmap(ui::icon(ui::Icon::CheckCircle, ui::colors::accent).pixmap(18, 18));
    row->addWidget(tick);
  }
  row->addWidget(text_, 1);
  KitButton* remove = AppButtons::danger(l10n::text("delete_selected"), std::move(params.onDelete), params.deleteIcon);
  remove->setObjectName(params.deleteName);
  row->addWidget(remove);
  setVisible(false);
}

// `countText_` is called for 0 too, while the banner hides, so it must be set and accept any
// count.
void StockListSelection::setCount(qsizetype count) {
  setVisible(count > 0);
  text_->setText(countText_(count));
}
