#pragma once

#include "ui/card_dialog.h"
#include "ui/icons.h"

class QPushButton;

// A question before an action that ends the link: "cancel" and a red confirming button.
class WhatsAppConfirmDialog final : public CardDialog {
  Q_OBJECT

 public:
  WhatsAppConfirmDialog(ui::Icon icon, const QString& title, const QString& body, const QString& confirm,
                        QWidget* parent = nullptr);

  QPushButton* confirmButton() const { return confirm_; }

 private:
  QPushButton* confirm_;
};
