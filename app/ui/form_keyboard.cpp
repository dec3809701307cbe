/*
 * One event filter watches the form and its entries: Enter in an entry clicks the action, and a
 * show of the form moves the focus to an entry that can take it. The guarded pointers turn null
 * when an entry or the action is destroyed before the form, and such entries are skipped.
 */
#include "ui/form_keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

FormKeyboard::FormKeyboard(QWidget* form, QList<QLineEdit*> entries, QAbstractButton* action)
    : QObject(form), action_(action) {
  for (QLineEdit* entry : entries) {
    entries_ << entry;
    entry->installEventFilter(this);
  }
  form->installEventFilter(this);
}

QLineEdit* FormKeyboard::firstEmptyEntry() const {
  QLineEdit* first = nullptr;
  for (const QPointer<QLineEdit>& entry : entries_) {
    if (!entry || !entry->isEnabled()) {
      continue;
    }
    if (entry->text().isEmpty()) {
      return entry;
    }
    // Kept as the fallback when no enabled entry is empty; the result is null when none is
    // enabled.
    if (!first) {
      first = entry;
    }
  }
  return first;
}

void FormKeyboard::focusFirstEmptyEntry() const {
  if (QLineEdit* entry = firstEmptyEntry()) {
    entry->setFocus(Qt::OtherFocusReason);
  }
}

bool FormKeyboard::eventFilter(QObject* watched, QEvent* event) {
  // The form itself is watched for its Show only, so key presses reaching it pass through.
  if (event->type() == QEvent::KeyPress && watched != parent()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (action_ && action_->isEnabled() && action_->isVisible()) {
        action_->click();
      }
      // Taken here, so a dialog's default button is not pressed as well.
      return true;
    }
  }
  if (event->type() == QEvent::Show && watched == parent()) {
    // After the show has finished, when the window can take the focus.
    QTimer::singleShot(0, this, [this] { focusFirstEmptyEntry(); });
  }
  return QObject::eventFilter(watched, event);
}
