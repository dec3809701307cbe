#pragma once

#include <QFrame>

#include "screens/shop/whatsapp/notification_rows.h"

class ToggleSwitch;
class QLabel;
class QPushButton;

// One notification row of the card: its icon (red while on, grey while off), title and
// subtitle, an optional action before the "Edit Message Template" button, and the switch.
class NotificationToggleRow final : public QFrame {
  Q_OBJECT

 public:
  NotificationToggleRow(const NotificationRow& row, bool on, QWidget* trailingAction = nullptr,
                        QWidget* parent = nullptr);

  ToggleSwitch* toggle() const { return switch_; }
  QPushButton* editButton() const { return edit_; }

 signals:
  void toggled(bool on);
  void editRequested();

 private:
  void showState(bool on);

  QLabel* icon_;
  ToggleSwitch* switch_;
  QPushButton* edit_;
};
