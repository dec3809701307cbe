#pragma once

#include <QWidget>

class DecoratedField;
class QBoxLayout;
class RepairFormModel;

// The repair form's payment card: the total and the advance, the balance they leave
// (worked out by the model, never typed), and the job's day and its delivery day, each
// picked from a calendar. The amounts take any text; the model says which it refuses.
class RepairPaymentCard final : public QWidget {
  Q_OBJECT

 public:
  explicit RepairPaymentCard(RepairFormModel& model, QWidget* parent = nullptr);

  DecoratedField* total() const { return total_; }
  DecoratedField* advance() const { return advance_; }
  DecoratedField* balance() const { return balance_; }
  DecoratedField* date() const { return date_; }
  DecoratedField* delivery() const { return delivery_; }

  // The amounts side by side, and the dates, or each one under the other.
  void setStacked(bool stacked);
  void refresh();
  // The calendar for the job's day, or for its delivery day.
  void _selectDate(bool delivery);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  RepairFormModel& model_;
  DecoratedField* total_;
  DecoratedField* advance_;
  DecoratedField* balance_;
  DecoratedField* date_;
  DecoratedField* delivery_;
  QBoxLayout* amounts_ = nullptr;
  QBoxLayout* dates_ = nullptr;
};
