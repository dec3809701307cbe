/*
 * Builds one row with a switch and keeps the icon's colours in step with it. A flip of the switch
 * first restyles the icon through showState and is then passed on as the row's own `toggled`; the
 * edit button's click is passed on as `editRequested`. The row stores no setting itself, so
 * whoever listens to these signals has to act on them.
 */
#include "screens/shop/whatsapp/notification_toggle_row.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/toggle_switch.h"

NotificationToggleRow::NotificationToggleRow(const NotificationRow& row, bool on, QWidget* trailingAction,
                                             QWidget* parent)
    : QFrame(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(14, 10, 14, 10);
  layout->setSpacing(12);
  icon_ = new IconLabel(row.icon, "medium", "ink");
  icon_->setFixedSize(40, 40);
  icon_->setAlignment(Qt::AlignCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new ElidedLabel(l10n::text(row.titleKey));
  title->setProperty("role", QStringLiteral("label"));
  title->setProperty("tone", QStringLiteral("ink"));
  auto* subtitle = new ElidedLabel(l10n::text(row.subtitleKey), 2);
  subtitle->setProperty("role", QStringLiteral("caption"));
  subtitle->setProperty("tone", QStringLiteral("muted"));
  texts->addWidget(title);
  texts->addWidget(subtitle);
  edit_ = new QPushButton(ui::icon(ui::Icon::Pencil), QStringLiteral("Edit Message Template"));
  edit_->setProperty("waOutline", true);
  edit_->setCursor(Qt::PointingHandCursor);
  switch_ = new ToggleSwitch;
  // Set before the connection below exists, so building a row that starts switched on emits no
  // `toggled`. That is also why showState is called by hand further down.
  switch_->setChecked(on);
  switch_->setAccessibleName(title->text());
  layout->addWidget(icon_);
  layout->addLayout(texts, 1);
  // The layout makes the action a child of this row, which then owns it.
  if (trailingAction) {
    layout->addWidget(trailingAction);
  }
  layout->addWidget(edit_);
  layout->addWidget(switch_);
  showState(on);
  connect(switch_, &ToggleSwitch::toggled, this, [this](bool checked) {
    showState(checked);
    emit toggled(checked);
  });
  connect(edit_, &QPushButton::clicked, this, &NotificationToggleRow::editRequested);
}

// The style sheet picks the colours by these two properties. Qt does not match its rules again
// when a dynamic property changes, so without the unpolish and polish pair the icon would keep its
// former look.
void NotificationToggleRow::showState(bool on) {
  const QString state = on ? QStringLiteral("on") : QStringLiteral("off");
  icon_->setProperty("waIconGround", state);
  icon_->setProperty("waTone", on ? QStringLiteral("brand") : QStringLiteral("off"));
  icon_->style()->unpolish(icon_);
  icon_->style()->polish(icon_);
}
