#pragma once

#include <QWidget>

class DecoratedField;
class OrderFormModel;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The money of the order: the actual total, the discount as an amount ("Rs") or a
// percentage ("%") with its line, the tax line while tax is on, the advance and the
// balance, the payment type and the delivery date and time.
class PaymentSection final : public QWidget {
  Q_OBJECT

 public:
  explicit PaymentSection(OrderFormModel& model, QWidget* parent = nullptr);

  void refresh();
  DecoratedField* total() const { return total_; }
  // The discount field of the present mode: an amount, or a percentage.
  DecoratedField* discount() const;
  QPushButton* amountChip() const { return amountChip_; }
  QPushButton* percentChip() const { return percentChip_; }
  QLabel* discountLine() const { return discountLine_; }
  QFrame* taxLine() const { return taxLine_; }
  // The tax line's three parts as shown: subtotal, tax and net total.
  QStringList taxTexts() const;
  DecoratedField* advance() const { return advance_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* discountBlock();
  QWidget* balanceBox();
  void choosePercent(bool percent);

  OrderFormModel& model_;
  DecoratedField* total_;
  DecoratedField* discountAmount_;
  DecoratedField* discountPercent_;
  QPushButton* amountChip_;
  QPushButton* percentChip_;
  QLabel* discountLine_;
  QFrame* taxLine_;
  QList<QLabel*> taxParts_;
  DecoratedField* advance_;
  QLabel* balance_;
  QComboBox* paymentType_;
  DecoratedField* due_;
};
