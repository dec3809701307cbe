#pragma once

#include <functional>
#include <memory>

class ApiService;
class BackendLink;
class CurrencyProvider;
class QWidget;
class SessionCredentials;
class SessionState;
class WhatsAppService;
struct OrderFormServices;

namespace plugins {
class AudioPlayer;
class DocumentPrinter;
class DocumentSharer;
class FileDialogs;
class FirebaseAuth;
class Firestore;
class NetworkConnectivity;
class UrlLauncher;
}  // namespace plugins

// What runs once after the home screen's first frame, with the screen: the update check.
// Missing where no check is wanted, as in the tests.
struct HomeHooks {
  std::function<void(QWidget* home)> afterFirstFrame{};
};

// The platform's devices the home area's pages use, from the composition root; any may be
// missing, and what needs it then says it cannot be done.
struct HomeDevices {
  plugins::FileDialogs* fileDialogs = nullptr;
  // Whether the network is there, for the stock pages.
  std::shared_ptr<plugins::NetworkConnectivity> connectivity{};
  plugins::DocumentPrinter* printer = nullptr;
  plugins::DocumentSharer* sharer = nullptr;
  // The beep of a scanned item on the sales page.
  plugins::AudioPlayer* audio = nullptr;
};

// What the home area's pages work with; the link handling may be missing.
struct HomeServices {
  ApiService& api;
  plugins::FirebaseAuth& auth;
  SessionState& session;
  CurrencyProvider& currency;
  SessionCredentials& credentials;
  plugins::UrlLauncher* urlLauncher = nullptr;
  HomeHooks hooks{};
  // The owners' users documents, for the shop profile page; without them page 6 stays a placeholder.
  plugins::Firestore* firestore = nullptr;
  // The messaging gateway the shop page's WhatsApp tab and template copies go through.
  WhatsAppService* whatsapp = nullptr;
  // What the order pages work with; without it the new-order page stays a placeholder.
  std::shared_ptr<const OrderFormServices> orders{};
  HomeDevices devices{};
  // Whether the backend answers, for the sidebar's mark and the sync badge; may be missing.
  BackendLink* link = nullptr;
};
