#include "screens/sales/till/till_chip_area.h"

#include <algorithm>

#include <QVBoxLayout>

#include "screens/sales/pos_ui.h"
#include "ui/column_grid_layout.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/tints.h"

namespace {

constexpr int kSpacing = 8;

}  // namespace

TillChipArea::TillChipArea(int mostColumns, QWidget* parent) : QWidget(parent), columns_(mostColumns) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

KitButton* TillChipArea::chip(const QString& text, QRgb accent, bool selected, std::optional<ui::Icon> icon,
                              std::function<void()> action) {
  ButtonLook look = selected ? PosUi::primaryButton(accent) : PosUi::outlineButton(accent);
  look.minHeight = 38;
  look.padding = 10;
  look.textPixels = 12.5;
  look.iconPixels = 15;
  look.gap = 6;
  auto* button = new KitButton(text, look, icon);
  button->setCheckable(true);
  button->setChecked(selected);
  button->setAction(std::move(action));
  return button;
}

void TillChipArea::fill(const QList<QWidget*>& chips) {
  // Later: the chip being pressed may be among the old ones.
  if (grid_ != nullptr) {
    grid_->hide();
    grid_->deleteLater();
  }
  grid_ = new QWidget(this);
  const int most = columns_;
  // As many columns as the widest chip leaves room for, so that no label is cut short.
  const auto rule = [most, chips](double width, int /*count*/) {
    double widest = 1;
    for (const QWidget* chip : chips) {
      widest = std::max(widest, chip->sizeHint().width() / Look::scaleOf(chip));
    }
    const auto fitting = static_cast<int>((width + kSpacing) / (widest + kSpacing));
    return std::clamp(fitting, 1, most);
  };
  auto* grid = new ColumnGridLayout(rule, kSpacing, grid_);
  for (QWidget* chip : chips) {
    grid->addWidget(chip);
  }
  layout()->addWidget(grid_);
  chips_ = chips;
  setVisible(!chips.isEmpty());
  keepTabOrder();
}

bool TillChipArea::isTabStopAround(const QWidget* widget) const {
  return widget != window() && !isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus);
}

void TillChipArea::keepTabOrder() {
  // Chips made anew would come last of all for Tab: they take the area's place, after the
  // stop before it, or else before the stop after it.
  QWidget* before = previousInFocusChain();
  while (before != this && !isTabStopAround(before)) {
    before = before->previousInFocusChain();
  }
  QWidget* after = nextInFocusChain();
  while (after != this && !isTabStopAround(after)) {
    after = after->nextInFocusChain();
  }
  QWidget* previous = before != this ? before : nullptr;
  for (QWidget* chip : std::as_const(chips_)) {
    if (previous != nullptr) {
      setTabOrder(previous, chip);
    }
    previous = chip;
  }
  if (before == this && after != this && previous != nullptr) {
    setTabOrder(previous, after);
  }
}
