#pragma once

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/receipts/receipt_devices.h"

class ReceiptFrame;
class ToggleSwitch;
struct ReceiptPreview;

// One prescription order shown as a receipt, to print, save as PDF or send by WhatsApp:
// the customer, the fulfilment, the glasses, the eye examination (while its switch is on)
// and the money. It shows the record it is given, as stored, and reads nothing more.
class CustomerDetailScreen final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  CustomerDetailScreen(Json record, ReceiptDevices devices, QWidget* parent = nullptr);

  const Json& record() const { return record_; }
  ReceiptFrame* frame() const { return frame_; }
  bool showsEyeExamination() const { return eyeExamination_; }
  // The switch: shows or hides the eye examination, on screen and in later prints.
  void setEyeExamination(bool on);

 private:
  ReceiptPreview preview();
  QList<QWidget*> eyeSwitch();

  Json record_;
  ReceiptFrame* frame_;
  bool eyeExamination_ = true;
  // The latest built; the frame builds its cards again when the shop arrives.
  QPointer<QWidget> eyeCard_;
  QPointer<ToggleSwitch> switch_;
};
