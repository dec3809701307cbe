#pragma once

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/receipts/receipt_devices.h"
#include "services/http/api_result.h"

class ApiService;
class ReceiptFrame;
struct ReceiptPreview;

// One repair job shown as a receipt, to print, save as PDF or send by WhatsApp. Opened
// with the job's record (after a save, or from the register's row), or with its id
// alone, when the job is read from the backend first.
class RepairingCustomerReceiptScreen final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // A record that is not an object or is empty is read by nothing: nothing is shown.
  RepairingCustomerReceiptScreen(ApiService& api, const Json& record, ReceiptDevices devices,
                                 QWidget* parent = nullptr);
  // Reads the job with `id` first; a job the backend does not know shows that there is
  // nothing to show.
  RepairingCustomerReceiptScreen(ApiService& api, const QString& id, ReceiptDevices devices,
                                 QWidget* parent = nullptr);

  // The record shown; null while it is read and when there is none.
  const Json& record() const { return record_; }
  bool isLoading() const { return loading_; }
  ReceiptFrame* frame() const { return frame_; }

  // The receipt of a repair job: its cards, its money, its WhatsApp summary, its names.
  static ReceiptPreview preview(const Json& record);

 signals:
  // The record was read, or found missing.
  void loaded();

 private:
  RepairingCustomerReceiptScreen(ApiService& api, ReceiptDevices devices, QWidget* parent);
  void showAnswer(const ApiResult& answer);
  void showRecord(Json record);

  ApiService& api_;
  Json record_;
  bool loading_ = true;
  ReceiptFrame* frame_;
};
