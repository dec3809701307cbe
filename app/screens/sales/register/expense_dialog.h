#pragma once

#include "screens/sales/till/till_dialog.h"

class ApiService;
class DecoratedField;
class KitButton;
class QLineEdit;

// Records a shop expense (rent, a bill, tea, a courier): a description and an amount,
// posted as an expense sale. While the post runs the dialog is busy, so a second press
// of save cannot send the expense twice. Closes accepted once the expense was posted or
// kept for sending; a refusal keeps it open.
class ExpenseDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 440;

  explicit ExpenseDialog(ApiService& api, QWidget* parent = nullptr);

  QLineEdit* descriptionField() const { return description_; }
  QLineEdit* amountField() const { return amount_; }
  DecoratedField* descriptionBox() const { return descriptionBox_; }
  DecoratedField* amountBox() const { return amountBox_; }
  KitButton* saveButton() const { return save_; }

 protected:
  void setBusy(bool busy) override;

 private:
  void save();

  ApiService& api_;
  QLineEdit* description_;
  QLineEdit* amount_;
  DecoratedField* descriptionBox_;
  DecoratedField* amountBox_;
  KitButton* save_ = nullptr;
};
