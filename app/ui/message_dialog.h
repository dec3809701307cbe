#pragma once

#include "ui/card_dialog.h"
#include "ui/icons.h"

class QLabel;
class QPushButton;

// A message in a card: an icon in a tinted disc, the title in bold, the message with
// its line breaks, both centred, and one button across the card that closes it. A
// success wears green; anything else the brand's red.
class MessageDialog : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 400;
  enum class Tone { Brand, Success };

  MessageDialog(ui::Icon icon, const QString& title, const QString& message, const QString& button,
                QWidget* parent = nullptr, Tone tone = Tone::Brand);

  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  QPushButton* closeButton() const { return closeButton_; }

 private:
  QLabel* title_;
  QLabel* message_;
  QPushButton* closeButton_;
};
