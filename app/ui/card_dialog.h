#pragma once

#include <QDialog>
#include <QPointer>

class Card;
class QPushButton;

// A frameless dialog that is one white card, at most `maxWidth` wide at the natural
// size. Where the desktop composes translucent windows the card floats in a transparent
// margin that holds its shadow; elsewhere that margin would be drawn black, so the card
// fills the window and a hairline border stands in for the shadow. Escape closes it.
// Enter presses the dialog's confirm button, wherever the focus is, unless the focused
// widget takes the key itself (a button, a note of several lines, an open list); without
// a confirm button, or while it is disabled, Enter does nothing. Qt's own choice, the
// first button of the focus chain, would otherwise make Enter press Cancel or Close.
// A dialog that gives no field the focus itself opens with its first empty field in it.
class CardDialog : public QDialog {
  Q_OBJECT

 public:
  CardDialog(int maxWidth, QWidget* parent = nullptr);

  // The content goes into the card's layout.
  Card* card() const { return card_; }
  bool floatsOnShadow() const { return floats_; }

  // The button that looks like the default: Enter presses it, and it takes the focus
  // when the dialog opens on a row of buttons.
  void setConfirmButton(QPushButton* button);
  QPushButton* confirmButton() const { return confirm_; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Sizes the window to its content at the width of the card, wrapped texts whole.
  void fitContent();

 private:
  void focusFirstEmptyField();

  bool floats_;
  Card* card_;
  QPointer<QPushButton> confirm_;
};
