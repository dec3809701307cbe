#include "test_harness.h"

#include <QDir>
#include <QFileInfo>

#include "core/navigator.h"
#include "core/navigator_key.h"
#include "core/platform_services.h"
#include "db/database_helper.h"
#include "platform/app_folders.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/http/write_hooks.h"
#include "services/settings/tax_service.h"
#include "services/sync/sync_service.h"

void TestHarness::resetGlobalState() {
  SettingsStore::instance().clear();
  // The outbox, the dead letters, the cached answers and the mark of the earlier build's
  // outbox taken over are rows of the local database; a test that has none yet gets none.
  if (QFileInfo(QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(DatabaseHelper::kFileName))).isFile()) {
    if (const DbResult<SqliteDatabase*> database = DatabaseHelper::instance().database()) {
      static_cast<void>(database.value()->exec(
          "DELETE FROM outbox_entries; DELETE FROM dead_letters; DELETE FROM http_cache; "
          "DELETE FROM local_meta WHERE key = 'previous_install_imported'"));
    }
  }
  PlatformServices::withdrawAll();
  SessionToken::clear();
  WriteHooks::removeAll();
  SyncService::removeListeners();
  SyncService::useConnectivity(nullptr);
  TaxService::settings().set(TaxSettings::Values{});
  navigatorKey.attach(nullptr);
}
