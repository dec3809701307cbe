#pragma once

#include <memory>

#include "core/navigator.h"
#include "features/auth/auth_services.h"
#include "plugins/credential_vault.h"
#include "screens/home/home_services.h"
#include "screens/state/currency_provider.h"
#include "services/http/session_expiry.h"
#include "services/session/session_state.h"
#include "services/sync/backend_link.h"
#include "services/vendors/vendor_service.h"
#include "services/whatsapp/whatsapp_service.h"

class ApiService;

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

class SessionCredentials;

// Where the application is wired together: the platform's plugins, looked up once, and
// the state every page shares (who is signed in, the shop's currency, the bearer
// token's credentials), owned here. Each area of the application gets a small struct
// of what it uses; nothing below asks the platform for a service on its own.
class CompositionRoot {
 public:
  // What the application uses of the platform. Authentication and Firestore are
  // required; the others may be missing.
  struct Plugins {
    std::shared_ptr<plugins::FirebaseAuth> auth;
    std::shared_ptr<plugins::Firestore> firestore;
    std::shared_ptr<plugins::UrlLauncher> urlLauncher;
    std::shared_ptr<plugins::NetworkConnectivity> connectivity;
    std::shared_ptr<plugins::FileDialogs> fileDialogs{};
    std::shared_ptr<plugins::DocumentPrinter> printer{};
    std::shared_ptr<plugins::DocumentSharer> sharer{};
    std::shared_ptr<plugins::AudioPlayer> audio{};
  };

  // The plugins the host registered; nothing when Authentication or Firestore is missing.
  static std::unique_ptr<CompositionRoot> fromPlatform();

  CompositionRoot(ApiService& api, Plugins plugins);
  ~CompositionRoot();
  CompositionRoot(const CompositionRoot&) = delete;
  CompositionRoot& operator=(const CompositionRoot&) = delete;

  AuthServices auth();
  HomeServices home();
  // Every area's routes; a new area adds its own here.
  Navigator::RouteTable routes();

  SessionState& session() { return session_; }
  CurrencyProvider& currency() { return currency_; }
  // Tells when the backend refuses the session's sign-in.
  SessionExpiry& sessionExpiry() { return expiry_; }
  // Whether the backend answers, and the outbox's replay when it comes back.
  BackendLink& backendLink() { return link_; }

 private:
  ApiService& api_;
  Plugins plugins_;
  plugins::CredentialVault vault_;
  SessionState session_;
  SessionExpiry expiry_;
  CurrencyProvider currency_;
  std::unique_ptr<SessionCredentials> credentials_;
  BackendLink link_;
  HomeHooks homeHooks_;
  WhatsAppService whatsapp_;
  VendorService vendors_;
  std::shared_ptr<const OrderFormServices> orders_;
};
