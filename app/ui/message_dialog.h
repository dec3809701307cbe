#pragma once

#include "ui/card_dialog.h"
#include "ui/icons.h"

class QLabel;
class QPushButton;

// A message in a card: an icon in a tinted disc, the title in bold, the message with
// its line breaks, both centred, and one button across the card that closes it.
class MessageDialog : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 400;

  MessageDialog(ui::Icon icon, const QString& title, const QString& message, const QString& button,
                QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* messageLabel() const { return message_; }
  QPushButton* closeButton() const { return closeButton_; }

 private:
  QLabel* title_;
  QLabel* message_;
  QPushButton* closeButton_;
};
