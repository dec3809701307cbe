#pragma once

#include <optional>

#include <QFrame>
#include <QRgb>

#include "ui/icons.h"

class QLabel;
class QVBoxLayout;

// One section of the order form: a white card whose header has an icon tile in the
// section's colour and its title in capitals, and, on the first section, the serial
// badge at its end ("Serial: " and the serial, shown also for an empty serial).
class OrderSection final : public QFrame {
  Q_OBJECT

 public:
  OrderSection(const char* titleKey, ui::Icon icon, QRgb color, bool withSerial = false, QWidget* parent = nullptr);

  QVBoxLayout* body() const { return body_; }
  void addRow(QWidget* row);
  // None hides the badge.
  void setSerial(const std::optional<QString>& serial);

 private:
  QVBoxLayout* body_;
  QLabel* serial_ = nullptr;
};
