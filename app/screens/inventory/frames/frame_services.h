#pragma once

#include <memory>

class ApiService;
class CurrencyProvider;
namespace plugins {
class DocumentPrinter;
class FileDialogs;
class NetworkConnectivity;
}  // namespace plugins

// What the stock screens work with: the REST client, the platform's network report, the
// shop's currency, and the platform's file dialogs (exports, imports, label PDFs) and
// printer (labels). Without dialogs or a printer those steps end as cancelled or failed.
struct FrameServices {
  ApiService& api;
  std::shared_ptr<plugins::NetworkConnectivity> connectivity;
  CurrencyProvider* currency = nullptr;
  plugins::FileDialogs* fileDialogs = nullptr;
  plugins::DocumentPrinter* printer = nullptr;
};
