#include "ui/fading_stack.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>

namespace {

constexpr int kFadeMs = 250;

}  // namespace

FadingStack::FadingStack(QWidget* parent) : QStackedWidget(parent) {}

void FadingStack::fadeTo(QWidget* page) {
  if (currentWidget() == page) {
    return;
  }
  setCurrentWidget(page);
  auto* effect = new QGraphicsOpacityEffect(page);
  effect->setOpacity(0);
  page->setGraphicsEffect(effect);
  auto* fade = new QPropertyAnimation(effect, "opacity", this);
  fade->setDuration(kFadeMs);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  // A page drawn through an effect is drawn twice; once it is in, it goes without.
  QPointer<QWidget> shown(page);
  connect(fade, &QPropertyAnimation::finished, this, [shown] {
    if (shown) {
      shown->setGraphicsEffect(nullptr);
    }
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}
