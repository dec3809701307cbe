#pragma once

#include <functional>

class ApiService;
class CurrencyProvider;
class QWidget;
class WhatsAppService;

namespace plugins {
class FileDialogs;
class FirebaseAuth;
class Firestore;
}  // namespace plugins

// What the My Shop page works with. The file dialogs may be missing (no logo can be
// picked then); the WhatsApp tab shows what `whatsappCard` builds, or a note when it
// builds nothing.
struct MyShopServices {
  ApiService& api;
  plugins::FirebaseAuth& auth;
  plugins::Firestore& firestore;
  CurrencyProvider& currency;
  plugins::FileDialogs* fileDialogs = nullptr;
  // The gateway the receipt template is copied to; the page makes its own when null.
  WhatsAppService* whatsapp = nullptr;
  std::function<QWidget*()> whatsappCard{};
};
