#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "db/database_helper.h"
#include "db/json_list_table.h"
#include "db/response_cache_table.h"
#include "db/sqlite_database.h"
#include "db/sqlite_transaction.h"
#include "folder_events.h"
#include "mid_write_kill.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/outbox/settings_to_database_move.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const SettingsKey<QString> kUid{QStringLiteral("uid")};

// What an earlier build's settings held: the outbox (with an unreadable text and two
// entries alike), the dead letters and the cached answers, besides a session key.
struct Lists {
  QStringList outbox;
  QStringList deadLetters;
  QMap<QString, QString> cache;
};

QString entryText(int number) {
  const std::string id = "entry-" + std::to_string(number);
  return QString::fromStdString(Json{{"id", id},
                                     {"idempotencyKey", id},
                                     {"endpoint", "http://127.0.0.1:8080/api/sales"},
                                     {"method", "POST"},
                                     {"body", {{"user_id", "shop-1"}, {"number", number}, {"note", std::string(400, 'n')}}},
                                     {"tenantId", "shop-1"},
                                     {"timestamp", 1700000000000 + number}}
                                    .dump());
}

Lists listsOf(int entries, int answers, int answerBytes) {
  Lists lists;
  for (int number = 1; number <= entries; ++number) {
    lists.outbox.append(entryText(number));
  }
  lists.outbox.insert(1, QStringLiteral("{\"id\":\"cut short"));
  lists.outbox.append(lists.outbox.first());
  lists.deadLetters = {entryText(-1), QStringLiteral(R"({"raw":"x","reason":"Unreadable queue entry"})")};
  for (int answer = 0; answer < answers; ++answer) {
    lists.cache.insert(QStringLiteral("/api/sales_{\"page\":%1}").arg(answer),
                       QStringLiteral("{\"data\":\"%1\"}").arg(QString(answerBytes, QLatin1Char('a' + answer % 26))));
  }
  return lists;
}

void putInSettings(SettingsStore& store, const Lists& lists) {
  SettingsChanges changes;
  changes.set(keys::outbox, lists.outbox);
  changes.set(keys::deadLetters, lists.deadLetters);
  for (auto answer = lists.cache.cbegin(); answer != lists.cache.cend(); ++answer) {
    changes.set(keys::httpCache(answer.key()), answer.value());
  }
  changes.set(kUid, QStringLiteral("owner-1"));
  QVERIFY(store.apply(std::move(changes)));
}

QStringList texts(SqliteDatabase& database, const JsonListTable& table) {
  QStringList texts;
  const DbResult<std::vector<JsonListTable::Row>> rows = table.rows(database);
  for (const JsonListTable::Row& row : rows.value()) {
    texts.append(row.text);
  }
  return texts;
}

QString firstValue(SqliteDatabase& database, const char* sql) {
  DbResult<SqliteStatement> query = database.prepare(sql);
  return query && query->step().value() ? query->columnText(0) : QString();
}

}  // namespace

// The move of the outbox, the dead letters and the cached answers from the settings file
// into the database: everything arrives once, in its order, and leaves the file, even
// when the process is killed at any point of the move.
class SettingsToDatabaseMoveTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvano Tests"));
    QCoreApplication::setApplicationName(
        QStringLiteral("settings_to_database_move_test-%1").arg(QCoreApplication::applicationPid()));
  }

  void init() {
    QDir(AppFolders::appSupport()).removeRecursively();
    QVERIFY(QDir().mkpath(AppFolders::appSupport()));
  }

  void cleanupTestCase() {
    const QString folder = AppFolders::appSupport();
    QDir(folder).removeRecursively();
    QDir().rmdir(QFileInfo(folder).absolutePath());
  }

  void shouldMoveTheListsAndTheAnswersOutOfTheSettings() {
    const Lists lists = listsOf(3, 2, 10);
    DatabaseHelper helper(databasePath());
    {
      SettingsStore store(settingsPath());
      putInSettings(store, lists);
      QVERIFY(SettingsToDatabaseMove::pending(store));

      QVERIFY(SettingsToDatabaseMove::run(store, *helper.database().value()));

      QVERIFY(!SettingsToDatabaseMove::pending(store));
    }
    checkMovedOnce(lists, *helper.database().value());
  }

  // A move cut off after its rows were committed leaves the lists in the file too: the
  // next move drops them from the file without adding them again, and keeps the newer
  // answer the database got since.
  void shouldNotAddAgainWhatAnEarlierMoveStored() {
    const Lists lists = listsOf(3, 2, 10);
    DatabaseHelper helper(databasePath());
    SqliteDatabase& database = *helper.database().value();
    SettingsStore store(settingsPath());
    putInSettings(store, lists);
    QVERIFY(SettingsToDatabaseMove::run(store, database));
    putInSettings(store, lists);
    const QString newer = QStringLiteral("{\"data\":\"newer\"}");
    QVERIFY(ResponseCacheTable::store(database, lists.cache.firstKey(), newer.toStdString(), 2));

    QVERIFY(SettingsToDatabaseMove::run(store, database));

    Lists expected = lists;
    expected.cache[lists.cache.firstKey()] = newer;
    checkMovedOnce(expected, database);
  }

  // Each row kills the move a few times at one kind of moment: right after a file event
  // in the folder (the database's log written, the settings' scratch file created or
  // renamed into place), or after a delay; then runs it again to the end.
  void shouldMoveEverythingOnceWhenKilledMidMove_data() {
    addKillMomentRows();
    // Anywhere in the move, which takes some tens of milliseconds here.
    for (int row = 0; row < 4; ++row) {
      QTest::addRow("random moment %d", row) << 0u << int(QRandomGenerator::global()->bounded(60));
    }
  }

  void shouldMoveEverythingOnceWhenKilledMidMove() {
    QFETCH(uint, event);
    QFETCH(int, delayMs);
    const Lists lists = listsOf(3000, 20, 100000);
    for (int kill = 0; kill < 3; ++kill) {
      init();
      {
        SettingsStore store(settingsPath());
        putInSettings(store, lists);
      }
      FolderEvents events(AppFolders::appSupport());
      QVERIFY(events.isValid());
      const MidWriteKill run = killMidWrite(events, build_paths::settingsMoveRunner(), runnerArguments(), event, delayMs);
      QVERIFY2(run.error.isEmpty(), qPrintable(run.error));

      QProcess rerun;
      rerun.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      rerun.start(build_paths::settingsMoveRunner(), runnerArguments());
      QVERIFY(rerun.waitForFinished(60000));
      QCOMPARE(rerun.exitCode(), 0);

      DatabaseHelper helper(databasePath());
      checkMovedOnce(lists, *helper.database().value());
    }
  }

 private:
  static QString settingsPath() {
    return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(SettingsStore::kFileName));
  }
  static QString databasePath() {
    return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(DatabaseHelper::kFileName));
  }
  static QStringList runnerArguments() {
    return {QCoreApplication::organizationName(), QCoreApplication::applicationName()};
  }

  // The database holds each list once in its order and each answer, the file none of
  // them but the rest of the settings, and the database file is sound.
  static void checkMovedOnce(const Lists& lists, SqliteDatabase& database) {
    QCOMPARE(texts(database, JsonListTable::outbox()), lists.outbox);
    QCOMPARE(texts(database, JsonListTable::deadLetters()), lists.deadLetters);
    QCOMPARE(firstValue(database, "SELECT COUNT(*) FROM http_cache"), QString::number(lists.cache.size()));
    for (auto answer = lists.cache.cbegin(); answer != lists.cache.cend(); ++answer) {
      QCOMPARE(ResponseCacheTable::find(database, answer.key()).value(), std::optional(answer.value()));
    }
    QCOMPARE(firstValue(database, "PRAGMA integrity_check"), QStringLiteral("ok"));
    const SettingsStore reopened(settingsPath());
    QCOMPARE(reopened.keys(), QStringList{kUid.name()});
    QCOMPARE(reopened.get(kUid), QStringLiteral("owner-1"));
  }
};

ZZ_TEST_GUILESS_MAIN(settings_to_database_move_test, SettingsToDatabaseMoveTest)

#include "settings_to_database_move_test.moc"
