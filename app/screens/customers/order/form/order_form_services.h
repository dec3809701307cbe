#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "screens/customers/order/order_form_model.h"

class QWidget;
class VendorService;
namespace plugins {
class AudioPlayer;
class UrlLauncher;
}  // namespace plugins

// What an order form works with, lent by the composition root; each outlives the form.
struct OrderFormServices {
  ApiService& api;
  WhatsAppService& whatsapp;
  OrderFormModel::VendorFetch fetchVendors{};
  // The system's link handling for the WhatsApp chat; null where there is none.
  plugins::UrlLauncher* urlLauncher = nullptr;
  // The system's sound for the signal of a scanned item; null where there is none.
  plugins::AudioPlayer* audio = nullptr;
  // The receipt page of a saved order, opened over the form; none opens nothing.
  std::function<QWidget*(const nlohmann::ordered_json& record)> receiptPage{};

  // The vendor search's page of suppliers from `vendors`; a failed read is an empty page.
  static OrderFormModel::VendorFetch vendorFetch(VendorService& vendors);
};
