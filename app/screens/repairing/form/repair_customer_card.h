#pragma once

#include <QWidget>

class DecoratedField;
class QLabel;
class QPlainTextEdit;
class RepairFormModel;

// The repair form's customer card: its title with the serial badge at the end, then the
// customer's name, WhatsApp number and what is to be repaired. What is typed goes into
// the model as it is typed.
class RepairCustomerCard final : public QWidget {
  Q_OBJECT

 public:
  explicit RepairCustomerCard(RepairFormModel& model, QWidget* parent = nullptr);

  DecoratedField* name() const { return name_; }
  DecoratedField* whatsapp() const { return whatsapp_; }
  QPlainTextEdit* details() const { return details_; }
  QLabel* serialBadge() const { return serial_; }

  // Shows the model's texts and serial again.
  void refresh();

 private:
  RepairFormModel& model_;
  QLabel* serial_;
  DecoratedField* name_;
  DecoratedField* whatsapp_;
  QPlainTextEdit* details_;
};
