#pragma once

#include "ui/card_dialog.h"

class KitButton;

// Asks whether a shift's Z report is to be printed again. Accepted by the print button;
// the cancel button, Escape and the window's close reject it.
class AuditReprintConfirm : public CardDialog {
  Q_OBJECT

 public:
  explicit AuditReprintConfirm(QWidget* parent = nullptr);

  KitButton* printButton() const { return print_; }

 private:
  KitButton* print_;
};
