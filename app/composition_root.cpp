/*
 * Gathers the platform's plugins, builds the services and session state around them, and hands
 * these out as bundles for the sign-in area, the home area and the route table. The constructor
 * also hooks the root into the shared ApiService, so that expired sessions reach `expiry_` and
 * bearer renewals reach `credentials_`; the destructor undoes both hooks. The bundles hold
 * pointers into the root, so it must outlive whatever uses them.
 */
#include "composition_root.h"

#include "audio_player/audio_player.h"
#include "cloud_firestore/firestore.h"
#include "connectivity/network_connectivity.h"
#include "core/platform_services.h"
#include "features/auth/auth_routes.h"
#include "file_selector/file_dialogs.h"
#include "printing/document_printer.h"
#include "share/document_sharer.h"
#include "features/auth/session/session_credentials.h"
#include "firebase_auth/firebase_auth.h"
#include "screens/customers/order/form/order_form_services.h"
#include "screens/home/home_routes.h"
#include "screens/home/update/auto_updater.h"
#include "services/http/api_service.h"
#include "services/sync/sync_service.h"
#include "url_launcher/url_launcher.h"

std::unique_ptr<CompositionRoot> CompositionRoot::fromPlatform() {
  Plugins plugins{PlatformServices::get<plugins::FirebaseAuth>(), PlatformServices::get<plugins::Firestore>(),
                  PlatformServices::get<plugins::UrlLauncher>(),
                  PlatformServices::get<plugins::NetworkConnectivity>(),
                  PlatformServices::get<plugins::FileDialogs>(),
                  PlatformServices::get<plugins::DocumentPrinter>(),
                  PlatformServices::get<plugins::DocumentSharer>(),
                  PlatformServices::get<plugins::AudioPlayer>()};
  // Checked before construction because the constructor dereferences the Authentication plugin and
  // `auth()` dereferences both. Any other plugin may be null and is passed on as a null pointer.
  if (!plugins.auth || !plugins.firestore) {
    return nullptr;
  }
  auto root = std::make_unique<CompositionRoot>(ApiService::shared(), std::move(plugins));
  // The running program checks for a newer version once the home screen shows; the
  // check outlives a home screen that goes away and then opens nothing.
  root->homeHooks_.afterFirstFrame = [](QWidget* home) {
    QCoro::connect(AutoUpdater::checkForUpdates(home), home, [] {});
  };
  return root;
}

// Members are initialised in the order the class declares them, not the order listed here.
// `credentials_` needs `plugins_` and `vault_`, and `orders_` needs `whatsapp_`, `vendors_` and
// `plugins_`, so each must stay declared after what it uses.
CompositionRoot::CompositionRoot(ApiService& api, Plugins plugins)
    : api_(api),
      plugins_(std::move(plugins)),
      currency_(CurrencyService(api)),
      credentials_(std::make_unique<SessionCredentials>(*plugins_.auth, vault_)),
      link_(api),
      vendors_(api),
      orders_(std::make_shared<OrderFormServices>(OrderFormServices{
          .api = api_,
          .whatsapp = whatsapp_,
          .fetchVendors = OrderFormServices::vendorFetch(vendors_),
          .urlLauncher = plugins_.urlLauncher.get(),
          .audio = plugins_.audio.get()})) {
  SyncService::useConnectivity(plugins_.connectivity);
  api_.reportExpiredSessionTo(&expiry_);
  // The closure holds a bare pointer, valid only while this root owns the credentials.
  api_.renewBearerWith([credentials = credentials_.get()] { return credentials->renewMissingOwnerToken(); });
}

CompositionRoot::~CompositionRoot() {
  // This body runs before the members are destroyed, so the API service lets go of `expiry_` and
  // `credentials_` while both still exist.
  api_.reportExpiredSessionTo(nullptr);
  api_.renewBearerWith({});
}

AuthServices CompositionRoot::auth() {
  return AuthServices{{api_, *plugins_.auth, *plugins_.firestore, session_, currency_, *credentials_},
                      plugins_.urlLauncher.get(),
                      homeHooks_,
                      &whatsapp_,
                      orders_,
                      HomeDevices{.fileDialogs = plugins_.fileDialogs.get(),
                                  .connectivity = plugins_.connectivity,
                                  .printer = plugins_.printer.get(),
                                  .sharer = plugins_.sharer.get(),
                                  .audio = plugins_.audio.get()},
                      &link_};
}

// Taken from the sign-in bundle, so both areas work on the same session, currency and credentials.
HomeServices CompositionRoot::home() { return auth().home(); }

Navigator::RouteTable CompositionRoot::routes() {
  Navigator::RouteTable table;
  registerAuthRoutes(table, auth());
  registerHomeRoutes(table, home());
  return table;
}
