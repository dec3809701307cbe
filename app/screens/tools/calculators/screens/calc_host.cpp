/*
 * Hosts one calculator at a time in a scrolling page and replaces it on reset or selection. Both
 * routes end in build(), which covers the old page with a fading picture, retires the old widget
 * and creates the new one from the scope's current info. The scope outlives each calculator, so
 * its info must be up to date before build() runs.
 */
#include "calc_host.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include "calc_widgets/calc_scope.h"
#include "calculator_factory.h"
#include "ui/clear_scroll_area.h"

// A reset raises the count before rebuilding, so key() has already changed when the new calculator
// is created. Selecting another calculator leaves the count alone.
CalcHost::CalcHost(const CalcInfo& info, CurrencyProvider* currency, QWidget* parent)
    : QWidget(parent), currency_(currency), scope_(new CalcScope(info, [this] {
        ++resets_;
        build();
      }, this)), page_(new QVBoxLayout) {
  auto* content = new QWidget;
  content->setProperty("kind", QStringLiteral("transparent"));
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addLayout(page_);
  outer->addStretch(1);
  scroll_ = new ClearScrollArea(content, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scroll_);
  // build() uses scroll_ and its content widget, so it can run only once both are in place.
  build();
}

QString CalcHost::key() const {
  return scope_->info().id + QLatin1Char('#') + QString::number(resets_);
}

void CalcHost::select(const CalcInfo& info) {
  if (info.id == scope_->info().id) {
    return;
  }
  scope_->setInfo(info);
  build();
}

void CalcHost::build() {
  if (calculator_) {
    // The picture has to be taken while the old calculator is still visible, hence before hide().
    fadeOutOldPage();
    // The reset button that asked for this sits inside the old calculator.
    calculator_->hide();
    // Deletion waits for the event loop, so the code handling the button's click can finish first.
    calculator_->deleteLater();
  }
  calculator_ = buildCalculator(scope_->info().id, *scope_, currency_, scroll_->widget());
  // The factory may return null for an id; the page then stays empty and the next build has
  // nothing to retire.
  if (calculator_) {
    calculator_->setMaximumWidth(1180);
    page_->addWidget(calculator_);
  }
  scroll_->verticalScrollBar()->setValue(0);
}

void CalcHost::fadeOutOldPage() {
  if (!isVisible()) {
    return;
  }
  // A picture of the old page lies over the new one and fades away.
  auto* old = new QLabel(this);
  old->setPixmap(scroll_->grab());
  old->setGeometry(scroll_->geometry());
  // Clicks pass through the picture to the new calculator during the fade.
  old->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* opacity = new QGraphicsOpacityEffect(old);
  old->setGraphicsEffect(opacity);
  old->show();
  old->raise();
  // The label owns both the effect and the animation, so deleting it at the end of the fade, or
  // with the host before that, frees all three.
  auto* fade = new QPropertyAnimation(opacity, "opacity", old);
  fade->setDuration(kFadeMs);
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  connect(fade, &QPropertyAnimation::finished, old, &QObject::deleteLater);
  fade->start();
}
