/*
 * Gives a benchmark program its own settings and database: the constructor switches to test paths,
 * sets names that include the process id, fills the store and moves its lists into the database,
 * and the destructor deletes the folder.
 */
#include "busy_shop_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "busy_shop_store.h"
#include "platform/app_folders.h"
#include "platform/settings_store.h"
#include "services/outbox/settings_to_database_move.h"

BusyShopFolder::BusyShopFolder(const QString& programName) {
  // The paths and names must be set before SettingsStore::instance() is first called below.
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("Zelvano Bench"));
  QCoreApplication::setApplicationName(programName + QStringLiteral("-%1").arg(QCoreApplication::applicationPid()));
  busy_shop_store::fill(SettingsStore::instance());
  // As the first start after the update does.
  if (!SettingsToDatabaseMove::database()) {
    qFatal("the busy shop's lists did not move into the database");
  }
}

BusyShopFolder::~BusyShopFolder() {
  const QString folder = AppFolders::appSupport();
  QDir(folder).removeRecursively();
  // rmdir removes only an empty folder, so the parent stays while another run still has its folder
  // there.
  QDir().rmdir(QFileInfo(folder).absolutePath());
}
