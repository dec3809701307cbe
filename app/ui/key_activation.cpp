/*
 * Lets a widget be activated by Enter, Return or Space through an event filter owned by the
 * widget. The filter claims the key at the shortcut stage, acts on the press and swallows the
 * release, so one keystroke gives one activation.
 */
#include "ui/key_activation.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

KeyActivation::KeyActivation(QWidget* widget, std::function<void()> activate)
    : QObject(widget), activate_(std::move(activate)) {
  widget->installEventFilter(this);
}

void KeyActivation::install(QWidget* widget, std::function<void()> activate, Qt::FocusPolicy policy) {
  widget->setFocusPolicy(policy);
  new KeyActivation(widget, std::move(activate));
}

void KeyActivation::install(QAbstractButton* button, Qt::FocusPolicy policy) {
  install(button, [button] { button->click(); }, policy);
}

bool KeyActivation::isActivationKey(const QKeyEvent& event) {
  const int key = event.key();
  const bool activating = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // Keypad Enter arrives with the keypad modifier, which is therefore ignored; Ctrl+Enter or
  // Shift+Space does not count.
  return activating && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

int KeyActivation::readingStep(const QKeyEvent& event, Qt::LayoutDirection direction) {
  if (event.key() != Qt::Key_Left && event.key() != Qt::Key_Right) {
    return 0;
  }
  const bool towardRight = event.key() == Qt::Key_Right;
  // Gives 1 for a step forward in reading order: Right in a left-to-right layout, Left in a
  // right-to-left one, where both comparisons are false and so equal.
  return towardRight == (direction == Qt::LeftToRight) ? 1 : -1;
}

bool KeyActivation::eventFilter(QObject* /*watched*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // A focused control takes its keys before a shortcut of the window does.
      if (isActivationKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (isActivationKey(*key)) {
        // A held key acts once; its repeats are still consumed, so the widget does not handle them
        // itself.
        if (!key->isAutoRepeat()) {
          activate_();
        }
        return true;
      }
      break;
    }
    case QEvent::KeyRelease:
      // The press acted already; a button must not take the release as a second click.
      if (isActivationKey(*static_cast<QKeyEvent*>(event))) {
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}
