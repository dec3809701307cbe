#pragma once

#include <QWidget>

class DecoratedField;
class OrderFormModel;
class QComboBox;
class QFrame;
class ToggleSwitch;
class VendorSearch;

// How the order reaches the customer: collection or delivery (with the address), and
// the switch that outsources the job, which shows the vendor search and the lab cost.
class FulfillmentSection final : public QWidget {
  Q_OBJECT

 public:
  explicit FulfillmentSection(OrderFormModel& model, QWidget* parent = nullptr);

  void refresh();
  QComboBox* mode() const { return mode_; }
  ToggleSwitch* outsourced() const { return switch_; }
  DecoratedField* address() const { return address_; }
  QFrame* vendorBox() const { return vendorBox_; }
  VendorSearch* vendor() const { return vendor_; }
  DecoratedField* labCost() const { return labCost_; }

 private:
  QWidget* outsourcePanel();

  OrderFormModel& model_;
  QComboBox* mode_;
  ToggleSwitch* switch_;
  QFrame* panel_ = nullptr;
  DecoratedField* address_;
  QFrame* vendorBox_;
  VendorSearch* vendor_;
  DecoratedField* labCost_;
};
