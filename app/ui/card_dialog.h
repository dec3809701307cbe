#pragma once

#include <QDialog>

class Card;

// A frameless dialog that is one white card, at most `maxWidth` wide at the natural
// size. Where the desktop composes translucent windows the card floats in a transparent
// margin that holds its shadow; elsewhere that margin would be drawn black, so the card
// fills the window and a hairline border stands in for the shadow. Escape closes it.
class CardDialog : public QDialog {
  Q_OBJECT

 public:
  CardDialog(int maxWidth, QWidget* parent = nullptr);

  // The content goes into the card's layout.
  Card* card() const { return card_; }
  bool floatsOnShadow() const { return floats_; }

 protected:
  bool event(QEvent* event) override;
  // Sizes the window to its content at the width of the card, wrapped texts whole.
  void fitContent();

 private:

  bool floats_;
  Card* card_;
};
