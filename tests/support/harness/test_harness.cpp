#include "test_harness.h"

#include "core/navigator.h"
#include "core/navigator_key.h"
#include "core/platform_services.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/http/write_hooks.h"
#include "services/settings/tax_service.h"
#include "services/sync/sync_service.h"

void TestHarness::resetGlobalState() {
  SettingsStore::instance().clear();
  PlatformServices::withdrawAll();
  SessionToken::clear();
  WriteHooks::removeAll();
  SyncService::removeListeners();
  SyncService::useConnectivity(nullptr);
  TaxService::settings().set(TaxSettings::Values{});
  navigatorKey.attach(nullptr);
}
