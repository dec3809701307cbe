/*
 * Builds a modal card from a hero band, a body area that takes the spare height and, once added, a
 * row of buttons below it. Dismissal through `reject` stops at one flag, `busy_`, which also
 * decides the state of the cancel and close buttons. Size changes travel outwards: a layout
 * request of the content makes the area announce its new size, and a layout request reaching the
 * dialog schedules `fitContent`. `addActionRow` has to come before `addAction`, which fills the
 * row it made.
 */
#include "screens/sales/till/till_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/card.h"
#include "ui/dialog_body_area.h"
#include "ui/kit_button.h"
#include "ui/wrap_layout.h"

TillDialog::TillDialog(int width, const Hero& hero, QWidget* parent)
    : CardDialog(width, parent),
      hero_(PosUi::dialogHero(hero.icon, hero.subtitle, hero.title,
                              {.gradient = hero.gradient, .onClose = [this] { reject(); }})),
      content_(new QWidget),
      body_(new QVBoxLayout(content_)) {
  setModal(true);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(hero_);
  body_->setContentsMargins(22, 18, 22, 20);
  body_->setSpacing(12);
  area_ = new DialogBodyArea(content_, card());
  layout->addWidget(area_, 1);
  content_->installEventFilter(this);
}

void TillDialog::setHero(const Hero& hero, bool closable, QWidget* trailing) {
  PosDialogHero* replaced = hero_;
  hero_ = PosUi::dialogHero(hero.icon, hero.subtitle, hero.title,
                            {.gradient = hero.gradient,
                             .onClose = closable ? std::function<void()>([this] { reject(); }) : nullptr,
                             .trailing = trailing});
  card()->layout()->replaceWidget(replaced, hero_);
  replaced->hide();
  // The old band is deleted from the event loop, so a click handler of one of its own buttons can
  // call this without losing the button under it.
  replaced->deleteLater();
  // A band set during a save starts with its close button hidden.
  if (hero_->closeButton() != nullptr) {
    hero_->closeButton()->setVisible(!busy_);
  }
}

void TillDialog::addActionRow(ActionSpread spread, KitButton* leading) {
  spread_ = spread;
  auto* actions = new QWidget(content());
  actionRow_ = new QHBoxLayout(actions);
  actionRow_->setContentsMargins(0, 0, 0, 0);
  actionRow_->setSpacing(10);
  if (leading != nullptr) {
    actionRow_->addWidget(leading, 0, Qt::AlignTop);
  }
  cancel_ = new KitButton(l10n::text("cancel"), PosUi::outlineButton());
  cancel_->setAction([this] { reject(); });
  if (spread == ActionSpread::AtEnd) {
    // Buttons at their own width go on to a further line where a long label would not
    // fit beside the others.
    auto* end = new QWidget(actions);
    wrap_ = new WrapLayout(10, 8, end);
    wrap_->setContentsMargins(0, 0, 0, 0);
    actionRow_->addWidget(end, 1);
    wrap_->addWidget(cancel_);
  } else {
    actionRow_->addWidget(cancel_, 1);
  }
  setActions(actions);
}

void TillDialog::setActions(QWidget* actions) {
  actions->setContentsMargins(22, 0, 22, 20);
  card()->layout()->addWidget(actions);
}

void TillDialog::addAction(KitButton* action) {
  if (wrap_ != nullptr) {
    wrap_->addWidget(action);
  } else {
    // Stretch 2 against the cancel button's 1: with one action and no leading button, 310 px of
    // room less the gap of 10 gives about 100 to cancel and 200 to the action.
    actionRow_->addWidget(action, 2);
  }
  if (action->look().fill) {
    setConfirmButton(action);
  }
}

void TillDialog::reject() {
  if (!busy_) {
    CardDialog::reject();
  }
}

void TillDialog::setBusy(bool busy) {
  busy_ = busy;
  if (cancel_ != nullptr) {
    cancel_->setEnabled(!busy);
  }
  if (hero_->closeButton() != nullptr) {
    hero_->closeButton()->setVisible(!busy);
  }
}

QWidget* TillDialog::messageTarget() { return parentWidget() != nullptr ? parentWidget() : this; }

void TillDialog::showEvent(QShowEvent* event) {
  // Set before the base shows the dialog, and again at each show, as the screen may have changed.
  if (const QScreen* shown = screen()) {
    setMaximumHeight(static_cast<int>(shown->availableGeometry().height() * DialogBodyArea::kScreenShare));
  }
  CardDialog::showEvent(event);
}

bool TillDialog::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // The fit waits for the event loop, so the layouts handle this request first; with `this` as
    // context the call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, this, &TillDialog::fitContent);
  }
  return CardDialog::event(event);
}

bool TillDialog::eventFilter(QObject* watched, QEvent* event) {
  // The scrolling body keeps its content's new size to itself: it is passed on, so the
  // window follows a section that comes or goes.
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    area_->updateGeometry();
  }
  return CardDialog::eventFilter(watched, event);
}
