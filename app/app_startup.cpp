#include "app_startup.h"

#include <QLocale>
#include <QTimer>
#include <QtDebug>

#include "db/database_helper.h"
#include "firebase_core/firebase_app.h"
#include "firebase_core/firebase_build_options.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/session/session_keys.h"
#include "services/settings/tax_service.h"
#include "services/sync/device_service.h"
#include "services/sync/sync_service.h"

namespace {

QCoro::Task<void> registerTerminal() {
  // Nobody is signed in yet: the sign-in registers the terminal once it knows the shop.
  if (!SessionKeys::shopId()) {
    co_return;
  }
  QCoro::Task<std::optional<QString>> registering = DeviceService::ensureDeviceRegistered(ApiService::shared());
  const std::optional<QString> problem = co_await registering;
  if (problem) {
    qWarning().noquote() << "Device registration warning: " + *problem;
  }
}

}  // namespace

QCoro::Task<void> AppStartup::prepare(plugins::FirebaseApp* identityProvider) {
  chooseLanguage();
  QCoro::Task<void> loadingTax = TaxService::loadSettings();
  co_await loadingTax;
  initializeIdentityProvider(identityProvider);
  // A database that cannot be opened now is opened again by the till on first use.
  DatabaseHelper::instance().init();
  listenToSyncOutcomes();
}

void AppStartup::registerTerminalLater() {
  // Runs on by itself once started; the first screens do not wait for it.
  QTimer::singleShot(0, [] { static_cast<void>(registerTerminal()); });
}

void AppStartup::chooseLanguage() {
  const std::optional<QString> saved = SettingsStore::instance().get(keys::locale);
  Localizer::instance().load(Localizer::startLanguage(saved, QLocale::system().name()));
}

void AppStartup::initializeIdentityProvider(plugins::FirebaseApp* identityProvider) {
  if (identityProvider) {
    identityProvider->initializeApp(plugins::firebaseBuildOptions());
  } else {
    qWarning("⚠️ No identity provider is available: owners cannot sign in");
  }
}

void AppStartup::listenToSyncOutcomes() { PosWriteInterceptor::install(); }
