/*
 * Shows the count by building a new KitButton each time it changes and putting it in the old one's
 * place in the layout.
 */
#include "screens/customers/register/due_today/due_today_button.h"

#include <QHBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/kit_button.h"

namespace {

ButtonLook lookFor(bool due) {
  ButtonLook look;
  if (due) {
    look.fill = QColor(0xFF, 0xED, 0xD5);
    look.content = QColor(0x7C, 0x2D, 0x12);
  } else {
    // White at low opacity lets the header behind show through.
    look.fill = QColor(255, 255, 255, 28);
    look.border = QColor(255, 255, 255, 70);
    look.content = QColor(Qt::white);
  }
  look.minHeight = 40;
  look.padding = 14;
  return look;
}

}  // namespace

DueTodayButton::DueTodayButton(std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // count_ starts at -1, so this zero counts as a change and builds the first button.
  setCount(0);
}

// A pointer got from button() earlier must not be kept across a change of count.
void DueTodayButton::setCount(int count) {
  if (count == count_) {
    return;
  }
  count_ = count;
  const bool due = count > 0;
  const QString number = l10n::leftToRight(QString::number(count));
  auto* button = new KitButton(due ? l10n::text("cs_due_today", {number}) : l10n::text("cs_none_due"), lookFor(due),
                               ui::Icon::Bell, this);
  button->setObjectName(QStringLiteral("dueTodayButton"));
  button->setToolTip(due ? l10n::plural("deliveries_due_today_tooltip", count, {number})
                         : l10n::text("no_deliveries_due_today_tooltip"));
  button->setAction(onPressed_);
  if (button_ != nullptr) {
    // replaceWidget hands back the old layout item, which is ours to delete. The old button itself
    // goes later, because this call may come from its own press handler.
    delete layout()->replaceWidget(button_, button);
    button_->deleteLater();
  } else {
    layout()->addWidget(button);
  }
  button_ = button;
}
