/*
 * Asks once, in the constructor, whether the desktop composes, and derives translucency, margin
 * and the card's edge from that answer. event() drives the rest: showing the dialog places the
 * focus, and both showing and a style change queue fitContent(), which sizes the window around its
 * centre. keyPressEvent() sends a plain Enter to the button kept by setConfirmButton().
 */
#include "ui/card_dialog.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/compositing.h"
#include "ui/metrics.h"

CardDialog::CardDialog(int maxWidth, QWidget* parent)
    : QDialog(parent),
      floats_(Compositing::isActive()),
      card_(new Card(this, Card::Corners::Dialog, floats_ ? Card::Edge::Shadow : Card::Edge::Border)) {
  setWindowFlag(Qt::FramelessWindowHint);
  setAttribute(Qt::WA_TranslucentBackground, floats_);
  card_->setMaximumWidth(maxWidth);
  card_->setMinimumWidth(maxWidth);
  auto* outer = new QVBoxLayout(this);
  const int margin = floats_ ? ui::metrics::shadowMargin : 0;
  outer->setContentsMargins(margin, margin, margin, margin);
  outer->addWidget(card_);
}

bool CardDialog::event(QEvent* event) {
  // A focus widget that is already set, by the dialog itself or from an earlier showing, is kept.
  if (event->type() == QEvent::Show && focusWidget() == nullptr) {
    focusFirstEmptyField();
  }
  const bool handled = QDialog::event(event);
  // With `this` as the context object, the queued call is dropped if the dialog is destroyed
  // first.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::Show) {
    // The zoom changed the card's size: the window follows once the layout has.
    QTimer::singleShot(0, this, &CardDialog::fitContent);
  }
  return handled;
}

void CardDialog::focusFirstEmptyField() {
  QLineEdit* first = nullptr;
  // In the order Tab takes.
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    auto* field = qobject_cast<QLineEdit*>(next);
    if (field == nullptr || !isAncestorOf(field) || !field->isVisibleTo(this) || !field->isEnabled() ||
        field->isReadOnly() || !(field->focusPolicy() & Qt::TabFocus)) {
      continue;
    }
    if (field->text().isEmpty()) {
      field->setFocus(Qt::OtherFocusReason);
      return;
    }
    // Remembered as the fallback: when every usable field holds text, the first of them gets the
    // focus.
    if (first == nullptr) {
      first = field;
    }
  }
  if (first != nullptr) {
    first->setFocus(Qt::OtherFocusReason);
  }
}

void CardDialog::setConfirmButton(QPushButton* button) {
  confirm_ = button;
  if (button != nullptr) {
    // Qt's default: the focus goes to it rather than to a first button such as Cancel.
    button->setDefault(true);
  }
}

void CardDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Enter on the number pad carries the keypad modifier; without masking it, that key would fail
  // the test below.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
    if (confirm_ && confirm_->isVisible() && confirm_->isEnabled()) {
      confirm_->click();
    }
    // Not passed on, because QDialog would click its own default button.
    return;
  }
  QDialog::keyPressEvent(event);
}

void CardDialog::fitContent() {
  layout()->activate();
  const QSize hint = sizeHint();
  const int height = hasHeightForWidth() ? std::max(hint.height(), heightForWidth(hint.width())) : hint.height();
  // Taken before the resize so the dialog grows evenly: at x 100, going from 400 to 480 wide puts
  // it at x 60.
  const QPoint centre = geometry().center();
  resize(hint.width(), height);
  if (isVisible()) {
    move(centre - rect().center());
  }
}
