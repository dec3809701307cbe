/*
 * Exercises the outbox end to end: queueing, loading, removing, dead-lettering, the logout wipe,
 * the take-over from a previous install, and a writer process killed mid-write. A typical case
 * seeds state through the settings lists or a JSON file found by way of APPDATA, makes an
 * OfflineQueue call, then reads the rows back from the database as raw text or decoded JSON. The
 * cases share the process-wide settings store and database, so init resets them before each test
 * row. It also turns unexpected warnings into failures, so a case that provokes a warning must
 * announce it before the call that logs it.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>


#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/inotify.h>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "core/app_config.h"
#include "db/database_helper.h"
#include "db/json_list_table.h"
#include "db/response_cache_table.h"
#include "db/sqlite_database.h"
#include "folder_events.h"
#include "mid_write_kill.h"
#include "platform/app_folders.h"
#include "platform/atomic_file_writer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "queued_writes.h"
#include "services/outbox/lower_hex.h"
#include "services/outbox/offline_queue.h"
#include "services/outbox/settings_to_database_move.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// The lists as an earlier build's settings held them: what a test puts there moves into
// the database at the outbox's next use.
const SettingsKey<QStringList>& kQueue = keys::outbox;
const SettingsKey<QStringList>& kDeadLetters = keys::deadLetters;
// The same two lists as database tables. Tests seed through the settings keys above and read
// results through these.
const JsonListTable kQueueRows = JsonListTable::outbox();
const JsonListTable kDeadLetterRows = JsonListTable::deadLetters();
// Set once the take-over is settled, also when there was nothing to take. It stays unset when the
// old file could not be read, so that a later call tries again.
const SettingsKey<bool>& kImported = keys::previousInstallImported;
const QString kEndpoint = QStringLiteral("http://127.0.0.1:8080/api/sales");
// Anchored at both ends and without upper case, so a key that is too long or written in capitals
// fails as well.
const QRegularExpression kKeyFormat(QStringLiteral("^[0-9a-f]{32}$"));

SettingsStore& store() {
  return SettingsStore::instance();
}

// The settings file on disk, used to open a second store that sees only what was really written,
// and to find the scratch path to block.
QString storePath() {
  return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(SettingsStore::kFileName));
}

// Expects well-formed text: malformed input is an error inside the library, not a null value.
// Tests that leave broken text in a list therefore compare it raw through storedTexts.
Json parse(const QByteArray& text) {
  return Json::parse(text.cbegin(), text.cend());
}

Json parse(const QString& text) {
  return Json::parse(text.toStdString());
}

// Compact, with members in insertion order because Json is the ordered variant, so texts can be
// compared character by character.
QString textOf(const Json& value) {
  return QString::fromStdString(value.dump());
}

SqliteDatabase& database() {
  return *DatabaseHelper::instance().database().value();
}

// The first column of the first row a query answers.
QString firstValue(const char* sql) {
  DbResult<SqliteStatement> query = database().prepare(sql);
  // A query that cannot be prepared and one without rows both give a null text, so a comparison
  // with an expected answer fails.
  return query && query->step().value() ? query->columnText(0) : QString();
}

// The texts of a list's rows, oldest first, once what the settings held has moved in.
QStringList storedTexts(const JsonListTable& table) {
  QStringList texts;
  const DbResult<SqliteDatabase*> moved = SettingsToDatabaseMove::database();
  if (!moved) {
    // The failure is returned as the list's only text, so the caller's comparison fails and prints
    // the reason.
    return {QStringLiteral("the database cannot be opened: ") + moved.error().message};
  }
  const DbResult<std::vector<JsonListTable::Row>> rows = table.rows(*moved.value());
  for (const JsonListTable::Row& row : rows.value()) {
    texts.append(row.text);
  }
  return texts;
}

// Parses each row, so it fits only lists expected to hold well-formed JSON.
std::vector<Json> decodedList(const JsonListTable& table) {
  std::vector<Json> entries;
  for (const QString& text : storedTexts(table)) {
    entries.push_back(parse(text));
  }
  return entries;
}

// The member, or null when absent, so that a missing member fails a check instead of
// tripping the library's assertion.
const Json& at(const Json& object, const char* name) {
  // Static because a reference to it is returned and must outlive the call. A found member is
  // instead a reference into the object passed in, valid only as long as that object lives.
  static const Json absent;
  const auto found = object.find(name);
  return found == object.end() ? absent : *found;
}

// Names come in the order they are stored, so comparing this list checks the order of the members
// as well as their presence.
QStringList memberNames(const Json& object) {
  QStringList names;
  for (const auto& member : object.items()) {
    names.append(QString::fromStdString(member.key()));
  }
  return names;
}

bool isNewKey(const Json& value) {
  // The type is tested first because get<std::string>() on a null or a number is an error in the
  // library; such values simply count as not a new key.
  return value.is_string() && kKeyFormat.match(QString::fromStdString(value.get<std::string>())).hasMatch();
}

// A null QVariant stands for JSON null.
QVariant variantOf(const Json& value) {
  // Numbers and objects also become a null QVariant, so a value stored with the wrong type does
  // not pass for its text.
  return value.is_string() ? QVariant(QString::fromStdString(value.get<std::string>())) : QVariant();
}

// In the order enqueue writes them. The dead letter and take-over tests append their extra names
// to this list, so reordering it breaks those comparisons.
const QStringList kEntryMembers{QStringLiteral("id"),     QStringLiteral("idempotencyKey"), QStringLiteral("endpoint"),
                                QStringLiteral("method"), QStringLiteral("body"),           QStringLiteral("tenantId"),
                                QStringLiteral("timestamp")};

// The text of a whole entry of shop-1, as enqueue writes it.
QString entryText(const QString& id) {
  // The id doubles as the idempotency key, as in entries made by enqueue, and the timestamp is
  // fixed so that the same id gives the same text each time.
  return textOf(Json{{"id", id.toStdString()},
                     {"idempotencyKey", id.toStdString()},
                     {"endpoint", kEndpoint.toStdString()},
                     {"method", "POST"},
                     {"body", {{"user_id", "shop-1"}}},
                     {"tenantId", "shop-1"},
                     {"timestamp", 1700000000000}});
}

// Puts an entry in the queue before a take-over, so the test can show that what is already there
// stays.
bool enqueuePresentEntry() {
  return OfflineQueue::enqueue({{"user_id", "shop-1"}}, kEndpoint, QStringLiteral("present"), QStringLiteral("POST"));
}

// An earlier build's settings file whose outbox holds one entry of a shop.
QByteArray previousSettingsWithOneEntry() {
  // The entry is encoded twice: first as JSON text of its own, then as a string inside the list in
  // the file's JSON.
  return textOf(Json{{"flutter.offline_sync_queue", {entryText(QStringLiteral("old-1")).toStdString()}}}).toUtf8();
}

}  // namespace

// Qt Test runs the private slots as tests, each one once per row of the slot with the same name
// plus "_data". The init slot runs before each row, so rows do not build on one another.
class OfflineQueueTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Points Qt's standard paths at its test locations. It has to come before a test asks for a
    // folder, or the run would work in the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvano Tests"));
    // Apart from any other run of this test on the machine.
    QCoreApplication::setApplicationName(
        QStringLiteral("offline_queue_test-%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(appData_.isValid());
  }

  void cleanupTestCase() {
    const QString folder = AppFolders::appSupport();
    QDir(folder).removeRecursively();
    // The organisation's folder goes too unless another run still uses it.
    QDir().rmdir(QFileInfo(folder).absolutePath());
  }

  void init() {
    // Without APPDATA the take-over has no earlier file to look for, until a test calls
    // writePreviousFile or sets the variable itself.
    qunsetenv("APPDATA");
    // This removes the temporary folder itself, not just its content, which is why later writes
    // create the path again first.
    QDir(appData_.path()).removeRecursively();
    TestHarness::resetGlobalState();
    // Qt drops these patterns after each test function, so they are set again here. A warning
    // announced with QTest::ignoreMessage is exempt.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
  }

  void shouldMakeDistinctKeysOf32LowerCaseHexDigits() {
    QSet<QString> keys;
    for (int i = 0; i < 200; ++i) {
      const QString key = OfflineQueue::newIdempotencyKey();
      QVERIFY2(kKeyFormat.match(key).hasMatch(), qPrintable(key));
      keys.insert(key);
    }
    // The set swallows repeats, so 200 members after 200 draws means that no key came twice.
    QCOMPARE(keys.size(), 200);
  }

  // The rows cover where hex writing tends to slip: 0x0a must keep its leading zero, a zero byte
  // must not end the text, and 0xff must not be widened as a negative char. Lengths are given
  // explicitly because the bytes are not C strings.
  void shouldWriteEachByteAsTwoLowerCaseDigits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten") << QByteArray("\x0a", 1) << QStringLiteral("0a");
    QTest::newRow("zero") << QByteArray(1, '\0') << QStringLiteral("00");
    QTest::newRow("largest") << QByteArray("\xff", 1) << QStringLiteral("ff");
    QTest::newRow("in drawing order") << QByteArray("\x01\xab\x10", 3) << QStringLiteral("01ab10");
  }

  void shouldWriteEachByteAsTwoLowerCaseDigits() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(lowerHex(bytes), text);
  }

  // The first entry of a key wins: the second call differs in body, endpoint and method, still
  // reports success and changes nothing, since the write it names is already queued.
  void shouldQueueOneCompactEntryPerKey() {
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(OfflineQueue::enqueue(parse(QByteArray(R"({"user_id":"shop-1","total":5.0})")), kEndpoint,
                                  QStringLiteral("k1"), QStringLiteral("POST")));
    QVERIFY(OfflineQueue::enqueue(parse(QByteArray(R"({"user_id":"shop-2"})")), QStringLiteral("http://other"),
                                  QStringLiteral("k1"), QStringLiteral("PUT")));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const QStringList queue = storedTexts(kQueueRows);
    QCOMPARE(queue.size(), 1);
    QCOMPARE(OfflineQueue::length(), 1);
    // Copied rather than bound by reference: at() returns a reference into the temporary that
    // parse made, and that temporary is gone when this statement ends.
    const Json timestamp = at(parse(queue.first()), "timestamp");
    QVERIFY(timestamp.is_number_integer());
    // The two clock readings bracket the call, so the stored time is checked as milliseconds since
    // the epoch without fixing its exact value.
    QVERIFY(timestamp.get<qint64>() >= before && timestamp.get<qint64>() <= after);
    // The whole text is compared, so member order, the lack of spaces and the number's form all
    // count: the total must stay 5.0 and not shrink to 5.
    QCOMPARE(queue.first(), QStringLiteral(R"({"id":"k1","idempotencyKey":"k1","endpoint":"%1","method":"POST",)"
                                           R"("body":{"user_id":"shop-1","total":5.0},"tenantId":"shop-1",)"
                                           R"("timestamp":%2})")
                                .arg(kEndpoint)
                                .arg(timestamp.get<qint64>()));
  }

  void shouldSeeAQueuedKeyHoweverItsTextIsWritten_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("compact") << entryText(QStringLiteral("k1"));
    QTest::newRow("spaced") << QStringLiteral(R"({ "id" : "k1" })");
    QTest::newRow("escaped") << QStringLiteral(R"({"id":"\u006b1"})");
  }

  void shouldSeeAQueuedKeyHoweverItsTextIsWritten() {
    QFETCH(QString, stored);
    QVERIFY(store().set(kQueue, {stored}));
    QVERIFY(OfflineQueue::enqueue({{"user_id", "shop-1"}}, kEndpoint, QStringLiteral("k1"), QStringLiteral("POST")));
    // The stored text must come back character for character: the repeated key adds no second
    // entry and does not rewrite the first.
    QCOMPARE(storedTexts(kQueueRows), QStringList{stored});
    QVERIFY(OfflineQueue::remove(QStringLiteral("k1")));
    QCOMPARE(OfflineQueue::length(), 0);
  }

  // Uses the same rows, since k1 is the stored id in each of them.
  void shouldAppendABatchSkippingKeysAlreadyQueued_data() { shouldSeeAQueuedKeyHoweverItsTextIsWritten_data(); }

  void shouldAppendABatchSkippingKeysAlreadyQueued() {
    QFETCH(QString, stored);
    QVERIFY(store().set(kQueue, {stored}));
    const auto write = [](const char* key, int lens) {
      return OfflineQueue::Write{{{"user_id", "shop-1"}, {"lens", lens}}, kEndpoint, QString::fromLatin1(key),
                                 QStringLiteral("POST")};
    };

    // One key is already in the queue and one is repeated within the batch. From k2, k1, k3, k2
    // only the first k2 and k3 are added behind the stored k1, giving k1, k2, k3 with lens 2 on k2
    // rather than 4. Skipped keys do not make the call fail.
    QVERIFY(OfflineQueue::enqueueAll({write("k2", 2), write("k1", 1), write("k3", 3), write("k2", 4)}));

    const std::vector<Json> queue = decodedList(kQueueRows);
    QCOMPARE(queue.size(), size_t(3));
    QCOMPARE(storedTexts(kQueueRows).first(), stored);
    QCOMPARE(at(queue[1], "id"), Json("k2"));
    QCOMPARE(at(at(queue[1], "body"), "lens"), Json(2));
    QCOMPARE(at(queue[2], "id"), Json("k3"));
    QCOMPARE(at(queue[2], "tenantId"), Json("shop-1"));
  }

  // A number becomes text, so 42 is stored as "42". The text "null", an empty text, a JSON null
  // and a missing member all count as no shop and fall back to the session; without a session shop
  // the entry's tenantId is null.
  void shouldTakeTheShopFromTheBodyElseFromTheSession_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("sessionShop");
    QTest::addColumn<QVariant>("tenantId");
    const QString session = QStringLiteral("shop-session");
    QTest::newRow("body's shop") << QByteArray(R"({"user_id":"shop-1"})") << session
                                 << QVariant(QStringLiteral("shop-1"));
    QTest::newRow("numeric shop") << QByteArray(R"({"user_id":42})") << session << QVariant(QStringLiteral("42"));
    QTest::newRow("text null") << QByteArray(R"({"user_id":"null"})") << session << QVariant(session);
    QTest::newRow("empty text") << QByteArray(R"({"user_id":""})") << session << QVariant(session);
    QTest::newRow("JSON null") << QByteArray(R"({"user_id":null})") << session << QVariant(session);
    QTest::newRow("absent") << QByteArray("{}") << session << QVariant(session);
    QTest::newRow("text null, no session") << QByteArray(R"({"user_id":"null"})") << QString() << QVariant();
    QTest::newRow("empty text, no session") << QByteArray(R"({"user_id":""})") << QString() << QVariant();
    QTest::newRow("absent, no session") << QByteArray("{}") << QString() << QVariant();
  }

  void shouldTakeTheShopFromTheBodyElseFromTheSession() {
    QFETCH(QByteArray, body);
    QFETCH(QString, sessionShop);
    QFETCH(QVariant, tenantId);
    // A null shop means a session without one, so the setting is left out altogether instead of
    // being stored empty.
    if (!sessionShop.isNull()) {
      QVERIFY(store().set(keys::shopId, sessionShop));
    }
    QVERIFY(OfflineQueue::enqueue(parse(body), kEndpoint, QStringLiteral("k1"), QStringLiteral("POST")));
    const std::vector<Json> queue = decodedList(kQueueRows);
    QCOMPARE(queue.size(), size_t(1));
    // variantOf turns a number into null, so the numeric row passes only if the shop was stored as
    // text.
    QCOMPARE(variantOf(at(queue.front(), "tenantId")), tenantId);
  }

  // Each row is the session's settings as "key=value" and the shop they name.
  void shouldFindTheSessionShopInItsKeyOrder_data() {
    // Precedence is owner_id, branch_id, user_id, uid. The rows list the settings in the reverse
    // order, so taking the first one stored would give the wrong shop. An empty owner_id still
    // wins over a filled user_id, whereas an empty user_id in a request body is passed over.
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QVariant>("shop");
    QTest::newRow("owner first") << QStringList{"uid=u", "user_id=s", "branch_id=b", "owner_id=o"}
                                 << QVariant(QStringLiteral("o"));
    QTest::newRow("branch next") << QStringList{"uid=u", "user_id=s", "branch_id=b"} << QVariant(QStringLiteral("b"));
    QTest::newRow("shop next") << QStringList{"uid=u", "user_id=s"} << QVariant(QStringLiteral("s"));
    QTest::newRow("acting user last") << QStringList{"uid=u"} << QVariant(QStringLiteral("u"));
    QTest::newRow("empty text counts") << QStringList{"user_id=s", "owner_id="} << QVariant(QString(""));
    QTest::newRow("none") << QStringList{"account_type=owner"} << QVariant();
  }

  void shouldFindTheSessionShopInItsKeyOrder() {
    QFETCH(QStringList, settings);
    QFETCH(QVariant, shop);
    // Declared before the store so that it is destroyed after it. The store of its own keeps these
    // settings apart from the shared one.
    QTemporaryDir folder;
    SettingsStore session(folder.filePath(QStringLiteral("session.json")));
    for (const QString& setting : settings) {
      const SettingsKey<QString> key{setting.section(QLatin1Char('='), 0, 0)};
      // Takes everything after the first equals sign, so "owner_id=" stores an empty text and not
      // a missing setting.
      QVERIFY(session.set(key, setting.section(QLatin1Char('='), 1)));
    }
    const std::optional<QString> found = OfflineQueue::currentTenantId(session);
    // No shop becomes an invalid QVariant, which differs from one holding an empty text, so the
    // last two rows cannot be mistaken for each other.
    QCOMPARE(found ? QVariant(*found) : QVariant(), shop);
  }

  // The first text does not parse at all. The other two are valid JSON but not objects, so a check
  // for parse errors alone would let them through.
  void shouldMoveUnreadableTextsToTheDeadLetters_data() {
    QTest::addColumn<QString>("unreadable");
    QTest::newRow("not JSON") << QStringLiteral("{\"id\":\"cut short");
    QTest::newRow("a list") << QStringLiteral("[1,2]");
    QTest::newRow("a text") << QStringLiteral("\"text\"");
  }

  void shouldMoveUnreadableTextsToTheDeadLetters() {
    QFETCH(QString, unreadable);
    const QString readable = entryText(QStringLiteral("a"));
    QVERIFY(store().set(kQueue, {readable, unreadable}));

    // Loading also changes what is stored: it returns the readable entry and moves the other text
    // out of the queue, so a broken entry is met once and does not hold up the rest.
    const std::vector<Json> entries = OfflineQueue::load();
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(textOf(entries.front()), readable);
    QCOMPARE(storedTexts(kQueueRows), QStringList{readable});
    const std::vector<Json> deadLetters = decodedList(kDeadLetterRows);
    QCOMPARE(deadLetters.size(), size_t(1));
    const Json& letter = deadLetters.front();
    // There are no members to carry over from such a text, so the letter keeps it untouched under
    // "raw".
    QCOMPARE(memberNames(letter), (QStringList{"raw", "reason", "failedAt"}));
    QCOMPARE(variantOf(at(letter, "raw")), QVariant(unreadable));
    QCOMPARE(variantOf(at(letter, "reason")), QVariant(QStringLiteral("Unreadable queue entry")));
    QVERIFY(at(letter, "failedAt").is_number_integer());
  }

  // Each row is a stored entry and what load must make of it: whether it keeps its id
  // and its key (otherwise both missing ones get the same new key) and its "tenantId"
  // afterwards ("absent" when it has none).
  void shouldGiveEntriesWithoutIdOrKeyAFreshKey_data() {
    // A null id counts as missing. A shop the entry already names is kept even when the body names
    // another, s2 over s1 in the fourth row. An entry with both id and key is left as it is, so no
    // tenantId is added although its body has a shop.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("keepsId");
    QTest::addColumn<bool>("keepsKey");
    QTest::addColumn<QByteArray>("tenantId");
    QTest::newRow("id without key") << QByteArray(R"({"id":"old","endpoint":"e","body":{"user_id":"s1"}})") << true
                                    << false << QByteArray(R"("s1")");
    QTest::newRow("key without id") << QByteArray(R"({"idempotencyKey":"old","endpoint":"e","body":{}})") << false
                                    << true << QByteArray("null");
    QTest::newRow("neither") << QByteArray(R"({"endpoint":"e","body":{"user_id":"s1"}})") << false << false
                             << QByteArray(R"("s1")");
    QTest::newRow("null id, own shop") << QByteArray(R"({"id":null,"idempotencyKey":"old","body":{"user_id":"s1"},)"
                                                     R"("tenantId":"s2"})")
                                       << false << true << QByteArray(R"("s2")");
    QTest::newRow("both, no shop") << QByteArray(R"({"id":"old","idempotencyKey":"old","body":{"user_id":"s1"}})")
                                   << true << true << QByteArray("absent");
  }

  void shouldGiveEntriesWithoutIdOrKeyAFreshKey() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, keepsId);
    QFETCH(bool, keepsKey);
    QFETCH(QByteArray, tenantId);
    const Json before = parse(stored);
    // Stored in compact form, so that an entry needing no repair can be compared with its own text
    // further down.
    QVERIFY(store().set(kQueue, {textOf(before)}));

    const std::vector<Json> entries = OfflineQueue::load();
    QCOMPARE(entries.size(), size_t(1));
    const Json& entry = entries.front();
    const Json& id = at(entry, "id");
    const Json& key = at(entry, "idempotencyKey");
    QVERIFY(keepsId ? id == at(before, "id") : isNewKey(id));
    QVERIFY(keepsKey ? key == at(before, "idempotencyKey") : isNewKey(key));
    if (!keepsId && !keepsKey) {
      QCOMPARE(id, key);
    }
    // A key made for an entry that has an id must be a new one and not a copy of that id.
    if (keepsId && !keepsKey) {
      QVERIFY(key != id);
    }
    // Tells a missing member from a JSON null, which at() alone would not. The dump puts quotes
    // around texts, hence the quoted shops in the rows.
    QCOMPARE(QByteArray::fromStdString(entry.contains("tenantId") ? at(entry, "tenantId").dump() : "absent"), tenantId);
    // The repaired entry must be in the database and not just in the returned list; otherwise the
    // next load would make another key, and two sends of one write would no longer share theirs.
    QCOMPARE(storedTexts(kQueueRows), QStringList{textOf(entry)});
    QCOMPARE(OfflineQueue::deadLetterLength(), 0);
  }

  void shouldRemoveOnlyTheEntriesOfThatId() {
    // Seeding through the settings gets round enqueue's check for repeats, so the id "a" can be in
    // the queue twice.
    const QStringList queue{entryText(QStringLiteral("a")), QStringLiteral("not JSON"), entryText(QStringLiteral("b")),
                            entryText(QStringLiteral("a"))};
    QVERIFY(store().set(kQueue, queue));
    QVERIFY(OfflineQueue::remove(QStringLiteral("a")));
    // Both entries of "a" go while the others keep their order. The unreadable text stays too:
    // unlike load, remove leaves it in the queue.
    QCOMPARE(storedTexts(kQueueRows), (QStringList{queue[1], queue[2]}));
    // Removing an id that is not queued counts as success, so a repeated removal does no harm.
    QVERIFY(OfflineQueue::remove(QStringLiteral("never queued")));
    QCOMPARE(storedTexts(kQueueRows), (QStringList{queue[1], queue[2]}));
  }

  void shouldDeadLetterAnEntryOnceAndRemoveItEachTime_data() {
    // A QVariant column stands in for an optional status; the invalid one becomes std::nullopt and
    // must be stored as a JSON null, not left out.
    QTest::addColumn<QVariant>("statusCode");
    QTest::addColumn<QByteArray>("storedStatus");
    QTest::newRow("with a status") << QVariant(422) << QByteArray("422");
    QTest::newRow("without a status") << QVariant() << QByteArray("null");
  }

  void shouldDeadLetterAnEntryOnceAndRemoveItEachTime() {
    QFETCH(QVariant, statusCode);
    QFETCH(QByteArray, storedStatus);
    const std::optional<int> status = statusCode.isValid() ? std::optional<int>(statusCode.toInt()) : std::nullopt;
    const Json body = {{"user_id", "shop-1"}};
    QVERIFY(OfflineQueue::enqueue(body, kEndpoint, QStringLiteral("a"), QStringLiteral("POST")));
    QVERIFY(OfflineQueue::enqueue(body, kEndpoint, QStringLiteral("b"), QStringLiteral("POST")));
    // Held as a copy, because the list that load returns is gone after this statement and the
    // entry is used twice more.
    const Json entry = OfflineQueue::load().front();

    QVERIFY(OfflineQueue::moveToDeadLetter(entry, QStringLiteral("Refused"), status));
    QVERIFY(OfflineQueue::enqueue(body, kEndpoint, QStringLiteral("a"), QStringLiteral("POST")));
    // The same id fails a second time after being queued again. The call must still take it out of
    // the queue, but the letter from the first time stands, so the reason checked below is
    // "Refused" and not "Refused again".
    QVERIFY(OfflineQueue::moveToDeadLetter(entry, QStringLiteral("Refused again"), status));

    const std::vector<Json> queue = decodedList(kQueueRows);
    QCOMPARE(queue.size(), size_t(1));
    QCOMPARE(variantOf(at(queue.front(), "id")), QVariant(QStringLiteral("b")));
    const std::vector<Json> deadLetters = decodedList(kDeadLetterRows);
    QCOMPARE(deadLetters.size(), size_t(1));
    const Json& letter = deadLetters.front();
    // The entry's own members stay first, in their order, and the three about the failure follow.
    QCOMPARE(memberNames(letter), (kEntryMembers + QStringList{"statusCode", "reason", "failedAt"}));
    QCOMPARE(at(letter, "body"), body);
    QCOMPARE(QByteArray::fromStdString(at(letter, "statusCode").dump()), storedStatus);
    QCOMPARE(variantOf(at(letter, "reason")), QVariant(QStringLiteral("Refused")));
    QVERIFY(at(letter, "failedAt").is_number_integer());
  }

  // Each row is what the store holds besides the session's keys ("device_id" absent
  // when null, the flag absent when invalid) and the keys that must survive the wipe.
  // The outbox and the dead letters, put in the settings as an earlier build kept them,
  // move into the database and stay there; the cached answers go, as they always did.
  void shouldKeepOnlyTheTerminalIdAndTheQueuesAtLogout_data() {
    QTest::addColumn<QString>("deviceId");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<QStringList>("deadLetters");
    QTest::addColumn<QVariant>("imported");
    QTest::addColumn<QStringList>("kept");
    const QStringList one{entryText(QStringLiteral("a"))};
    // Only settings that say something are kept: an empty terminal id and a false flag are gone
    // after the wipe, just like settings that were never there.
    QTest::newRow("all kept") << QStringLiteral("T-1") << one << one << QVariant(true)
                              << QStringList{"device_id", kImported.name()};
    QTest::newRow("empty lists") << QStringLiteral("T-1") << QStringList() << QStringList() << QVariant(true)
                                 << QStringList{"device_id", kImported.name()};
    QTest::newRow("empty terminal id, flag false") << QString("") << one << QStringList() << QVariant(false)
                                                   << QStringList();
    QTest::newRow("nothing to keep") << QString() << QStringList() << QStringList() << QVariant() << QStringList();
  }

  void shouldKeepOnlyTheTerminalIdAndTheQueuesAtLogout() {
    QFETCH(QString, deviceId);
    QFETCH(QStringList, queue);
    QFETCH(QStringList, deadLetters);
    QFETCH(QVariant, imported);
    QFETCH(QStringList, kept);
    const QString cacheKey = QStringLiteral("http://127.0.0.1:8080/api/sales_");
    for (const QString& key : {QStringLiteral("uid"), QStringLiteral("user_id"), QStringLiteral("owner_id"),
                               QStringLiteral("account_type"), QStringLiteral("device_prefix"),
                               QStringLiteral("locale"), keys::httpCache.prefix() + cacheKey}) {
      QVERIFY(store().set(SettingsKey<QString>(key), QStringLiteral("value")));
    }
    // A setting that is not a text, so the wipe is not checked on texts alone.
    QVERIFY(store().set(keys::zoom, 2));
    if (!deviceId.isNull()) {
      QVERIFY(store().set(keys::deviceId, deviceId));
    }
    // Stored even when empty, so the "empty lists" row also checks that the keys of empty lists do
    // not stay behind in the settings.
    QVERIFY(store().set(kQueue, queue));
    QVERIFY(store().set(kDeadLetters, deadLetters));
    if (imported.isValid()) {
      QVERIFY(store().set(kImported, imported.toBool()));
    }
    // An answer cached in the database, besides the one the settings held.
    QVERIFY(ResponseCacheTable::store(database(), QStringLiteral("/api/frames_"), "[]", 1));

    // No OfflineQueue call comes between seeding the lists and this wipe. A wipe that dropped them
    // along with the session's settings would show up as empty tables at the end.
    QVERIFY(OfflineQueue::clearSessionKeepingQueue(store()));

    // Reads the file afresh, so the same check covers the store in memory and what was saved. A
    // wipe that reached only one of them fails.
    const SettingsStore reopened(storePath());
    for (const SettingsStore* view : {static_cast<const SettingsStore*>(&store()), &reopened}) {
      QStringList keys = view->keys();
      // Both lists are sorted because the order of the keys does not matter here.
      keys.sort();
      QStringList expected = kept;
      expected.sort();
      QCOMPARE(keys, expected);
    }
    if (kept.contains(QStringLiteral("device_id"))) {
      QCOMPARE(reopened.get(keys::deviceId), deviceId);
    }
    QCOMPARE(storedTexts(kQueueRows), queue);
    QCOMPARE(storedTexts(kDeadLetterRows), deadLetters);
    for (const QString& key : {cacheKey, QStringLiteral("/api/frames_")}) {
      QCOMPARE(ResponseCacheTable::find(database(), key).value(), std::nullopt);
    }
  }

  void shouldTakeOverAnEarlierBuildsOutboxOnce() {
    QVERIFY(enqueuePresentEntry());
    const Json withShop = parse(entryText(QStringLiteral("old-1")));
    const Json withoutShop = {{"endpoint", kEndpoint.toStdString()}, {"method", "PUT"}, {"body", {{"total", 1}}}};
    const Json bodyWithoutShop = {{"body", Json::object()}};
    // Five items: an entry with a shop, one without a shop, a text that is not JSON, a number, and
    // an entry with nothing but an empty body.
    writePreviousFile(textOf(Json{{"flutter.uid", "u"},
                                  {"flutter.offline_sync_queue",
                                   {withShop.dump(), withoutShop.dump(), "not JSON", 5, bodyWithoutShop.dump()}}})
                          .toUtf8());

    // This also requires the message: Qt Test fails the case if an announced message does not
    // arrive.
    QTest::ignoreMessage(QtDebugMsg, "Recovered 3 queued record(s) from the previous install.");
    // Three counts what was taken over into either list: one entry joins the queue and two become
    // dead letters for want of a shop. The broken text and the number are left out and not
    // counted.
    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 3);

    const std::vector<Json> queue = decodedList(kQueueRows);
    QCOMPARE(queue.size(), size_t(2));
    QCOMPARE(variantOf(at(queue[0], "id")), QVariant(QStringLiteral("present")));
    const Json& taken = queue[1];
    QCOMPARE(memberNames(taken), (kEntryMembers + QStringList{"recoveredFromPreviousInstall"}));
    // The old id "old-1" is not carried over; the entry gets a new key that serves as both id and
    // idempotency key.
    QVERIFY(isNewKey(at(taken, "id")));
    QCOMPARE(at(taken, "idempotencyKey"), at(taken, "id"));
    QCOMPARE(at(taken, "body"), at(withShop, "body"));
    QCOMPARE(variantOf(at(taken, "tenantId")), QVariant(QStringLiteral("shop-1")));
    QCOMPARE(at(taken, "recoveredFromPreviousInstall"), Json(true));

    const std::vector<Json> deadLetters = decodedList(kDeadLetterRows);
    QCOMPARE(deadLetters.size(), size_t(2));
    const Json& stranded = deadLetters[0];
    // Members the old entry lacked are not invented: it had no timestamp, so there is none here,
    // and the added members follow its own.
    QCOMPARE(memberNames(stranded), (QStringList{"endpoint", "method", "body", "id", "idempotencyKey", "tenantId",
                                                 "recoveredFromPreviousInstall", "reason"}));
    QVERIFY(isNewKey(at(stranded, "id")));
    QVERIFY(at(stranded, "id") != at(taken, "id"));
    QVERIFY(at(stranded, "tenantId").is_null());
    QCOMPARE(variantOf(at(stranded, "reason")), QVariant(QStringLiteral("Recovered without a shop id")));
    QCOMPARE(store().get(kImported), true);

    // The second call finds the same file but must take nothing, so the lengths below are those
    // from the first call.
    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 0);
    QCOMPARE(OfflineQueue::length(), 2);
    QCOMPARE(OfflineQueue::deadLetterLength(), 2);
  }

  void shouldRetryAnEarlierBuildsFileThatCannotBeRead_data() {
    QTest::addColumn<QByteArray>("content");
    // Both contents carry a marker text that must not turn up in the warning, since the real file
    // holds session data.
    QTest::newRow("cut short") << QByteArray("{\"flutter.token\":\"s3cr3t");
    QTest::newRow("not JSON") << QByteArray("s3cr3t");
    // A folder by that name exists but cannot be read as a file.
    QTest::newRow("a folder") << QByteArray();
  }

  void shouldRetryAnEarlierBuildsFileThatCannotBeRead() {
    QFETCH(QByteArray, content);
    // A null content selects the folder case. The variable is set by hand there because
    // writePreviousFile, which normally sets it, is not called.
    if (content.isNull()) {
      QVERIFY(QDir().mkpath(previousFilePath()));
      qputenv("APPDATA", QFile::encodeName(appData_.path()));
    } else {
      writePreviousFile(content);
    }
    // The reason may say where the file broke, never what it holds.
    const QString failure = QStringLiteral("^Previous-install queue could not be read: (?!.*s3cr3t).+");
    // The lookahead refuses a message with the marker in it. Such a message would not match, so it
    // would count as an unexpected warning and fail the test. The closing .+ asks for some reason
    // to be given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(failure));
    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 0);
    // An unreadable file must not count as done, or its entries would be lost once the file can be
    // read again.
    QVERIFY(!store().contains(kImported));

    // Clears away the directory of the folder case, which would keep the file from being opened.
    // In the other rows the path is a file, which the next line overwrites.
    QDir(previousFilePath()).removeRecursively();
    writePreviousFile(previousSettingsWithOneEntry());
    QTest::ignoreMessage(QtDebugMsg, "Recovered 1 queued record(s) from the previous install.");
    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 1);
  }

  // Each row is the earlier build's file (none when null) and whether APPDATA is set.
  void shouldMarkTheImportDoneWhenThereIsNothingToTakeOver_data() {
    // Here the import is finished, unlike with an unreadable file. JSON that parses but has no
    // list under the prefixed key, including a file that is not an object, gives nothing to retry.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("appDataSet");
    QTest::newRow("APPDATA not set") << previousSettingsWithOneEntry() << false;
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("no outbox") << QByteArray(R"({"flutter.uid":"u"})") << true;
    QTest::newRow("outbox not a list") << QByteArray(R"({"flutter.offline_sync_queue":"x"})") << true;
    QTest::newRow("outbox without the prefix") << QByteArray(R"({"offline_sync_queue":["{}"]})") << true;
    QTest::newRow("empty outbox") << QByteArray(R"({"flutter.offline_sync_queue":[]})") << true;
    QTest::newRow("not an object") << QByteArray("[1,2]") << true;
  }

  void shouldMarkTheImportDoneWhenThereIsNothingToTakeOver() {
    QFETCH(QByteArray, content);
    QFETCH(bool, appDataSet);
    if (!content.isNull()) {
      writePreviousFile(content);
    }
    if (!appDataSet) {
      // Has to follow writePreviousFile, which sets the variable.
      qunsetenv("APPDATA");
    }
    QVERIFY(enqueuePresentEntry());

    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 0);
    QCOMPARE(store().get(kImported), true);
    // Only the entry queued beforehand is there, so nothing slipped in from the file.
    QCOMPARE(OfflineQueue::length(), 1);
    QCOMPARE(OfflineQueue::deadLetterLength(), 0);
  }

  // Each row is an operation and the store that cannot be written: the settings file
  // or the database.
  void shouldNotClaimAChangeTheStoreCouldNotWrite_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("databaseBlocked");
    // The wipe is the one operation tried against both stores, because it changes the settings as
    // well as the database.
    for (const char* operation : {"enqueue", "remove", "dead letter", "logout wipe", "import"}) {
      QTest::addRow("%s, database blocked", operation) << QString::fromLatin1(operation) << true;
    }
    QTest::newRow("logout wipe, settings blocked") << QStringLiteral("logout wipe") << false;
  }

  void shouldNotClaimAChangeTheStoreCouldNotWrite() {
    QFETCH(QString, operation);
    QFETCH(bool, databaseBlocked);
    const Json body = {{"user_id", "shop-1"}};
    // All of this is set up before a store is blocked, so that remove, dead letter and import have
    // something to work on and fail because of the block, not for lack of an entry.
    QVERIFY(OfflineQueue::enqueue(body, kEndpoint, QStringLiteral("a"), QStringLiteral("POST")));
    const Json entry = OfflineQueue::load().front();
    writePreviousFile(textOf(Json{{"flutter.offline_sync_queue", {entry.dump()}}}).toUtf8());
    const QString scratch = AtomicFileWriter(storePath()).temporaryPath();
    if (databaseBlocked) {
      // With query_only on, SQLite refuses writes on this connection but still reads, so the
      // operation gets as far as its write. One ignoreMessage covers one warning; a second one
      // would fail the test.
      QVERIFY(database().exec("PRAGMA query_only = ON"));
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️ The outbox could not .*readonly")));
    } else {
      // A folder where the store puts its scratch file makes every write fail, even for root.
      QVERIFY(QDir().mkdir(scratch));
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️ Could not create")));
    }
    const auto unblock = qScopeGuard([scratch] {
      QDir().rmdir(scratch);
      QVERIFY(database().exec("PRAGMA query_only = OFF"));
    });

    if (operation == QLatin1String("enqueue")) {
      QVERIFY(!OfflineQueue::enqueue(body, kEndpoint, QStringLiteral("b"), QStringLiteral("POST")));
    } else if (operation == QLatin1String("remove")) {
      QVERIFY(!OfflineQueue::remove(QStringLiteral("a")));
    } else if (operation == QLatin1String("dead letter")) {
      QVERIFY(!OfflineQueue::moveToDeadLetter(entry, QStringLiteral("Refused"), 422));
    } else if (operation == QLatin1String("logout wipe")) {
      QVERIFY(!OfflineQueue::clearSessionKeepingQueue(store()));
    } else {
      // The import reports a count instead of success, so a failed write must show as 0 although
      // the file holds one entry.
      QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 0);
    }
  }

  // The entries go in with a mark in the database; a run that ended before the settings'
  // flag was written must not take them over again.
  void shouldTakeOverAnEarlierBuildsOutboxOnceThoughItsFlagWasLost() {
    writePreviousFile(previousSettingsWithOneEntry());
    QTest::ignoreMessage(QtDebugMsg, "Recovered 1 queued record(s) from the previous install.");
    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 1);
    QVERIFY(store().remove(kImported));

    // Only the flag was lost and the file is still there, so a second take-over would return 1 and
    // leave two entries in the queue.
    QCOMPARE(OfflineQueue::importFromPreviousInstallOnce(), 0);
    QCOMPARE(OfflineQueue::length(), 1);
    // The call puts the lost flag back, though it took nothing over.
    QCOMPARE(store().get(kImported), true);
  }

  // Each row kills the writer a few times at one kind of moment: right after a write
  // into the database's files (the kill lands while the commit goes on), or after a delay.
  void shouldKeepTheOutboxWholeWhenKilledMidEnqueue_data() {
    QTest::addColumn<uint>("event");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("database written") << uint(IN_MODIFY) << 0;
    QTest::newRow("a few writes later") << 0u << 3;
    QTest::newRow("some writes later") << 0u << 20;
  }

  void shouldKeepTheOutboxWholeWhenKilledMidEnqueue() {
    QFETCH(uint, event);
    QFETCH(int, delayMs);
    // Set up before the first writer starts, so that its early writes are seen too.
    FolderEvents events(AppFolders::appSupport());
    QVERIFY(events.isValid());
    qint64 storedBefore = 0;
    // The database is not reset between the rounds: each writer starts from what the killed one
    // before it left behind.
    for (int kill = 0; kill < 3; ++kill) {
      // The writer is a separate program and gets this run's names, so that it works in the same
      // folder and not in another run's.
      const MidWriteKill run =
          killMidWrite(events, build_paths::offlineQueueWriter(),
                       {QCoreApplication::organizationName(), QCoreApplication::applicationName()}, event, delayMs);
      QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
      const qint64 acknowledged = run.acknowledged;
      // The count runs on over all rounds. With 8 entries stored after one kill, the next writer
      // must acknowledge at least 9, which shows that it could open and extend the database left
      // to it.
      QVERIFY2(acknowledged > storedBefore, "the writer did not continue after the stored entries");
      const QStringList queue = storedTexts(kQueueRows);
      for (qsizetype i = 0; i < queue.size(); ++i) {
        // Entries are numbered from 1 in the order written, so row i must hold entry i + 1. A gap,
        // a swap or a half-written text fails here.
        QVERIFY2(queued_writes::isWholeEntryOf(queue[i].toStdString(), qint64(i) + 1),
                 qPrintable(QStringLiteral("entry %1 is not whole").arg(i + 1)));
      }
      // Every acknowledged entry is in the database; at most the one in flight went further.
      const qint64 stored = qint64(queue.size());
      // With 12 acknowledged, 12 or 13 rows pass: the thirteenth was committed but its writer died
      // before saying so. With 11 an acknowledged entry would be lost.
      QVERIFY(stored == acknowledged || stored == acknowledged + 1);
      // SQLite answers with a single "ok" when it finds no damage in the file, and with
      // descriptions of the problems otherwise.
      QCOMPARE(firstValue("PRAGMA integrity_check"), QStringLiteral("ok"));
      storedBefore = stored;
    }
  }

 private:
  // Lies below the temporary folder that APPDATA is set to, and has to match the place where the
  // import looks for the earlier file.
  QString previousFilePath() const {
    return appData_.filePath(AppConfig::previousCompanyFolder() +
                             QStringLiteral("/Zelvano Zoduza Desktop/shared_preferences.json"));
  }

  // Writes the earlier build's settings file and points APPDATA at its folder.
  void writePreviousFile(const QByteArray& content) {
    // The folder is created each time because init removes it. A failed check in this helper
    // leaves only the helper: the test is marked as failed, but its caller goes on.
    QVERIFY(QDir().mkpath(QFileInfo(previousFilePath()).absolutePath()));
    QFile file(previousFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    // Holds for the whole process until the next init, so a test that wants the variable unset has
    // to unset it after calling this.
    qputenv("APPDATA", QFile::encodeName(appData_.path()));
  }

  // Its path stays the same for the whole run even though init deletes the folder, so the paths
  // built from it remain valid once the folder is made again.
  QTemporaryDir appData_;
};

ZZ_TEST_GUILESS_MAIN(offline_queue_test, OfflineQueueTest)

#include "offline_queue_test.moc"
