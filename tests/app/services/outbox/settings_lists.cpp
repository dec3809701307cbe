/*
 * Builds the lists a move out of the settings has to cope with, writes them into a settings store,
 * and later compares the database and the settings file with them. The value from make is both
 * input and expectation: putIn stores it, checkMovedOnce reads it back. The paths depend on the
 * application's names, so useOwnFolders has to run before a path is asked for. A failed QVERIFY or
 * QCOMPARE in a helper here normally returns from that helper alone; the calling test goes on,
 * with the failure recorded.
 */
#include "settings_lists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "db/database_helper.h"
#include "db/json_list_table.h"
#include "db/response_cache_table.h"
#include "db/sqlite_database.h"
#include "platform/app_folders.h"
#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

const SettingsKey<QString> kUid{QStringLiteral("uid")};

QString entryText(int number) {
  const std::string id = "entry-" + std::to_string(number);
  return QString::fromStdString(nlohmann::ordered_json{
      {"id", id},
      {"idempotencyKey", id},
      {"endpoint", "http://127.0.0.1:8080/api/sales"},
      {"method", "POST"},
      {"body", {{"user_id", "shop-1"}, {"number", number}, {"note", std::string(400, 'n')}}},
      {"tenantId", "shop-1"},
      {"timestamp", 1700000000000 + number}}.dump());
}

// Keeps the rows as they come, duplicates included, so that comparing with the expected list shows
// an entry added twice, lost or out of place.
QStringList texts(SqliteDatabase& database, const JsonListTable& table) {
  QStringList texts;
  const DbResult<std::vector<JsonListTable::Row>> rows = table.rows(database);
  for (const JsonListTable::Row& row : rows.value()) {
    texts.append(row.text);
  }
  return texts;
}

// A statement that does not prepare, or has no row, gives a null string, which then fails the
// caller's comparison. Numbers are read as text too.
QString firstValue(SqliteDatabase& database, const char* sql) {
  DbResult<SqliteStatement> query = database.prepare(sql);
  return query && query->step().value() ? query->columnText(0) : QString();
}

}  // namespace

SettingsLists SettingsLists::make(int entries, int answers, int answerBytes) {
  SettingsLists lists;
  for (int number = 1; number <= entries; ++number) {
    lists.outbox.append(entryText(number));
  }
  // Needs at least one entry, for the insert at 1 and for first(). Three entries give five texts:
  // entry-1, the cut one, entry-2, entry-3, entry-1 again.
  lists.outbox.insert(1, QStringLiteral("{\"id\":\"cut short"));
  lists.outbox.append(lists.outbox.first());
  // Outbox numbers start at 1, so -1 gives an id, entry--1, that the outbox does not hold.
  lists.deadLetters = {entryText(-1), QStringLiteral(R"({"raw":"x","reason":"Unreadable queue entry"})")};
  for (int answer = 0; answer < answers; ++answer) {
    // The letter goes round after z: answer 27 is filled with b, as 27 % 26 is 1.
    lists.cache.insert(QStringLiteral("/api/sales_{\"page\":%1}").arg(answer),
                       QStringLiteral("{\"data\":\"%1\"}").arg(QString(answerBytes, QLatin1Char('a' + answer % 26))));
  }
  return lists;
}

void SettingsLists::useOwnFolders(const QString& test) {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("Zelvano Tests"));
  QCoreApplication::setApplicationName(QStringLiteral("%1-%2").arg(test).arg(QCoreApplication::applicationPid()));
}

void SettingsLists::emptyFolder() {
  QDir(AppFolders::appSupport()).removeRecursively();
  QVERIFY(QDir().mkpath(AppFolders::appSupport()));
}

void SettingsLists::removeFolders() {
  const QString folder = AppFolders::appSupport();
  QDir(folder).removeRecursively();
  // rmdir takes away an empty folder alone, so the parent stays while another test process has its
  // folder in it.
  QDir().rmdir(QFileInfo(folder).absolutePath());
}

QString SettingsLists::settingsPath() {
  return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(SettingsStore::kFileName));
}

QString SettingsLists::databasePath() {
  return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(DatabaseHelper::kFileName));
}

void SettingsLists::putIn(SettingsStore& store) const {
  SettingsChanges changes;
  changes.set(keys::outbox, outbox);
  changes.set(keys::deadLetters, deadLetters);
  for (auto answer = cache.cbegin(); answer != cache.cend(); ++answer) {
    changes.set(keys::httpCache(answer.key()), answer.value());
  }
  // Belongs to none of the lists, so it has to be the one key left after the move.
  changes.set(kUid, QStringLiteral("owner-1"));
  QVERIFY(store.apply(std::move(changes)));
}

void SettingsLists::checkMovedOnce(SqliteDatabase& database) const {
  QCOMPARE(texts(database, JsonListTable::outbox()), outbox);
  QCOMPARE(texts(database, JsonListTable::deadLetters()), deadLetters);
  // The lookups below ask for expected keys and would miss a surplus row; the count shows it.
  QCOMPARE(firstValue(database, "SELECT COUNT(*) FROM http_cache"), QString::number(cache.size()));
  for (auto answer = cache.cbegin(); answer != cache.cend(); ++answer) {
    QCOMPARE(ResponseCacheTable::find(database, answer.key()).value(), std::optional(answer.value().toStdString()));
  }
  QCOMPARE(firstValue(database, "PRAGMA integrity_check"), QStringLiteral("ok"));
  // Opened anew from the path, so the check does not lean on the store object that the move worked
  // with.
  const SettingsStore reopened(settingsPath());
  QCOMPARE(reopened.keys(), QStringList{kUid.name()});
  QCOMPARE(reopened.get(kUid), QStringLiteral("owner-1"));
}
