#pragma once

#include <functional>

#include <QWidget>

class BusySpinner;
class CurrencyProvider;
class DecoratedField;
class KitButton;
class QLabel;
class QLineEdit;
class SaleFormModel;

// The sale form's footer: the bill, the discount and the net payable (which drive each
// other through the model), the tax lines when tax is on, and the save button, which
// reads "Processing..." while a save runs.
class SaleFooter final : public QWidget {
  Q_OBJECT

 public:
  SaleFooter(SaleFormModel& model, CurrencyProvider* currency, std::function<void()> onSave,
             QWidget* parent = nullptr);

  QLabel* billLabel() const { return bill_; }
  QLineEdit* discountField() const { return discount_; }
  QLineEdit* netField() const { return net_; }
  QWidget* taxLines() const { return taxLines_; }
  QLabel* subtotalLine() const { return subtotal_; }
  QLabel* taxLine() const { return tax_; }
  KitButton* saveButton() const { return save_; }
  void setSaving(bool saving);

 private:
  void refresh();
  QString symbol() const;

  SaleFormModel& model_;
  CurrencyProvider* currency_;
  QLabel* bill_;
  QLineEdit* discount_;
  QLineEdit* net_;
  DecoratedField* discountBox_;
  DecoratedField* netBox_;
  QWidget* taxLines_;
  QLabel* subtotal_;
  QLabel* tax_;
  KitButton* save_;
  BusySpinner* spinner_;
};
