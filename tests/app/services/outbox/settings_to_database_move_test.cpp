#include <QtTest>

#include "db/database_helper.h"
#include "db/response_cache_table.h"
#include "platform/settings_store.h"
#include "services/outbox/settings_to_database_move.h"
#include "settings_lists.h"
#include "test_entries.h"

// The move of the outbox, the dead letters and the cached answers from the settings file
// into the database: everything arrives once, in its order, and leaves the file.
class SettingsToDatabaseMoveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SettingsLists::useOwnFolders(QStringLiteral("settings_to_database_move_test")); }
  void init() { SettingsLists::emptyFolder(); }
  void cleanupTestCase() { SettingsLists::removeFolders(); }

  void shouldMoveTheListsAndTheAnswersOutOfTheSettings() {
    const SettingsLists lists = SettingsLists::make(3, 2, 10);
    DatabaseHelper helper(SettingsLists::databasePath());
    {
      SettingsStore store(SettingsLists::settingsPath());
      lists.putIn(store);
      QVERIFY(SettingsToDatabaseMove::pending(store));

      QVERIFY(SettingsToDatabaseMove::run(store, *helper.database().value()));

      QVERIFY(!SettingsToDatabaseMove::pending(store));
    }
    lists.checkMovedOnce(*helper.database().value());
  }

  // A move cut off after its rows were committed leaves the lists in the file too: the
  // next move drops them from the file without adding them again, and keeps the newer
  // answer the database got since.
  void shouldNotAddAgainWhatAnEarlierMoveStored() {
    const SettingsLists lists = SettingsLists::make(3, 2, 10);
    DatabaseHelper helper(SettingsLists::databasePath());
    SqliteDatabase& database = *helper.database().value();
    SettingsStore store(SettingsLists::settingsPath());
    lists.putIn(store);
    QVERIFY(SettingsToDatabaseMove::run(store, database));
    lists.putIn(store);
    const QString newer = QStringLiteral("{\"data\":\"newer\"}");
    QVERIFY(ResponseCacheTable::store(database, lists.cache.firstKey(), newer.toStdString(), 2));

    QVERIFY(SettingsToDatabaseMove::run(store, database));

    SettingsLists expected = lists;
    expected.cache[lists.cache.firstKey()] = newer;
    expected.checkMovedOnce(database);
  }
};

ZZ_TEST_GUILESS_MAIN(settings_to_database_move_test, SettingsToDatabaseMoveTest)

#include "settings_to_database_move_test.moc"
