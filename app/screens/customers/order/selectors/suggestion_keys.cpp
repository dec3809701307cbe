/*
 * Filters the entry's key presses and turns them into moves and picks on a SuggestionList. A key
 * that is used is swallowed by returning true; any other goes on to the entry, which keeps its
 * normal editing and Enter.
 */
#include "screens/customers/order/selectors/suggestion_keys.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>

#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/customers/order/selectors/suggestion_list.h"

SuggestionKeys::SuggestionKeys(QLineEdit* input, SuggestionList* list, FloatingDropdown* dropdown)
    : QObject(input), input_(input), list_(list), dropdown_(dropdown) {
  input_->installEventFilter(this);
  // Without this, Enter after further typing would pick the row walked to earlier instead of
  // entering the text.
  connect(input_, &QLineEdit::textEdited, this, [this] { list_->setCurrentSuggestion(-1); });
}

bool SuggestionKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != input_ || event->type() != QEvent::KeyPress) {
    return QObject::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keypad keys carry a modifier of their own, which is ignored so that the keypad's Enter works
  // too.
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    return false;
  }
  switch (key->key()) {
    case Qt::Key_Down:
      return step(1);
    case Qt::Key_Up:
      return step(-1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return pickCurrent();
    default:
      return false;
  }
}

bool SuggestionKeys::step(int by) {
  const int count = list_->suggestionCount();
  if (count == 0) {
    return false;
  }
  if (!dropdown_->isOpen()) {
    if (by < 0) {
      return false;
    }
    dropdown_->open();
    // Starting from no row makes the Down that opens the list land on row 0.
    list_->setCurrentSuggestion(-1);
  }
  const int current = list_->currentSuggestion();
  // With three rows, Down on row 2 stays there, and Up on row 0 gives -1, back to the field.
  list_->setCurrentSuggestion(by > 0 ? std::min(current + 1, count - 1) : std::max(current - 1, -1));
  return true;
}

bool SuggestionKeys::pickCurrent() {
  const int current = list_->currentSuggestion();
  if (!dropdown_->isOpen() || current < 0 || current >= list_->suggestionCount()) {
    return false;
  }
  list_->pickSuggestion(current);
  return true;
}
