/*
 * Exercises DatabaseHelper against real SQLite files: opening, file permissions, connection
 * settings, migration, the copying of the log back into the file, and the counters kept per shop
 * in local_meta. Every test gets a fresh temporary folder. Settings that belong to a connection
 * are asked through the helper itself with firstValue; what must have reached the file is read
 * with SqliteCli, which is given only the path. Table-driven tests take their rows from the
 * function of the same name ending in _data.
 */
#include "database_helper_test.h"

#include <optional>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include "db/database_helper.h"
#include "db/response_cache_table.h"
#include "db/sqlite_transaction.h"
#include "sqlite_cli.h"
#include "failure_text.h"

namespace {

// The first value a query answers on the helper's connection, as text; else the error.
QString firstValue(DatabaseHelper& helper, const char* sql) {
  // The helper opens the database on first use, so a test can start here without calling init().
  // An error comes back as text and so shows up in the failed comparison.
  const DbResult<SqliteDatabase*> database = helper.database();
  if (!database) {
    return database.error().message;
  }
  DbResult<SqliteStatement> query = database.value()->prepare(sql);
  if (!query) {
    return query.error().message;
  }
  const DbResult<bool> row = query->step();
  return row ? query->columnText(0) : row.error().message;
}

// setMeta works only inside a transaction; the commit makes the row visible to readers of the file
// other than the helper.
void storeMeta(DatabaseHelper& helper, const QString& key, const QString& value) {
  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY2(database, qUtf8Printable(failureText(database)));
  DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*database.value());
  QVERIFY(transaction);
  QVERIFY(DatabaseHelper::setMeta(key, value, transaction.value()));
  QVERIFY(transaction->commit());
}

// The stored text of a counter as the file holds it, or empty.
QString storedMeta(const QString& file, const QString& key) {
  return SqliteCli::run(file, QStringLiteral("SELECT value FROM local_meta WHERE key = '%1'").arg(key));
}

// A null QVariant means that no figure is given, which differs from a figure of 0: that one
// arrives as an optional holding 0.
std::optional<qint64> optionalOf(const QVariant& value) {
  return value.isNull() ? std::nullopt : std::optional(value.toLongLong());
}

// The permission bits of a file or folder; -1 when it does not exist.
int modeOf(const QString& path) {
  // The mask drops the file type and the special bits, so the result compares directly with octal
  // modes such as 0600.
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

// Only the prefix is fixed; the reason after it may vary but must not be empty.
const QRegularExpression kOpeningFailed(QStringLiteral("^\\[POS_DB\\] SQLite could not be opened: .+"));

}  // namespace

void DatabaseHelperTest::initTestCase() {
  // Moves the standard locations to a test folder. It has to happen before the shared instance is
  // opened, or that test would work on the user's own database.
  QStandardPaths::setTestModeEnabled(true);
}

void DatabaseHelperTest::init() {
  // Runs before each test and each data row; replacing the pointer deletes the previous folder
  // with its files.
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

QString DatabaseHelperTest::file() const {
  // Neither of the two folders exists in a fresh directory, so opening the file also shows that
  // the helper creates the missing ones.
  return dir_->filePath(QStringLiteral("nested/folders/zelvano_pos.db"));
}

void DatabaseHelperTest::shouldCreateANewFileOthersCanRead_data() {
  QTest::addColumn<QString>("pragma");
  QTest::addColumn<QString>("answer");
  QTest::newRow("write-ahead log") << "PRAGMA journal_mode" << "wal";
  // The in-memory, reopening and shared-file tests expect the same 2, so a new schema version
  // changes them together.
  QTest::newRow("schema version") << "PRAGMA user_version" << "2";
  QTest::newRow("integrity") << "PRAGMA integrity_check" << "ok";
  // Taken only before the file holds anything: a 6 MB cached answer is written as a
  // quarter of the pages.
  QTest::newRow("16 KB pages") << "PRAGMA page_size" << "16384";
}

void DatabaseHelperTest::shouldCreateANewFileOthersCanRead() {
  QFETCH(QString, pragma);
  QFETCH(QString, answer);
  DatabaseHelper helper(file());

  QVERIFY(helper.init());

  // The helper is still open here, so the file is read beside a live connection.
  QCOMPARE(SqliteCli::run(file(), pragma), answer);
}

// With no umask to narrow them, files made with the default modes would be readable,
// even writable, by every user of the machine.
void DatabaseHelperTest::shouldKeepTheFilesToTheirUser_data() {
  QTest::addColumn<bool>("earlierFile");
  QTest::newRow("new installation") << false;
  QTest::newRow("earlier run left them readable") << true;
}

void DatabaseHelperTest::shouldKeepTheFilesToTheirUser() {
  QFETCH(bool, earlierFile);
  // The umask belongs to the whole process, so the guard puts it back even when a failed check
  // leaves the test early.
  const mode_t umaskBefore = ::umask(0);
  const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
  const QString folder = QFileInfo(file()).absolutePath();
  if (earlierFile) {
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(SqliteCli::run(file(), QStringLiteral("PRAGMA user_version = 0")), QString());
    QVERIFY((modeOf(file()) & 0044) != 0);
  }
  DatabaseHelper helper(file());

  // A committed write is needed for the -wal and -shm files to exist, and the helper must stay
  // open until they are checked, because closing the last connection normally removes them.
  storeMeta(helper, QStringLiteral("first"), QStringLiteral("row"));

  QCOMPARE(modeOf(folder), 0700);
  QCOMPARE(modeOf(file()), 0600);
  // The log holds the same rows as the database until they are copied back, so it needs the same
  // protection.
  QCOMPARE(modeOf(file() + QStringLiteral("-wal")), 0600);
  QCOMPARE(modeOf(file() + QStringLiteral("-shm")), 0600);
}

// Most of these settings last only as long as the connection and would read differently from
// another one. SQLite answers with numbers: synchronous 1 is NORMAL, secure_delete 2 is FAST, and
// the busy time-out is in milliseconds.
void DatabaseHelperTest::shouldConfigureTheConnection_data() {
  QTest::addColumn<QString>("pragma");
  QTest::addColumn<QString>("answer");
  QTest::newRow("foreign keys") << "PRAGMA foreign_keys" << "1";
  QTest::newRow("busy time-out") << "PRAGMA busy_timeout" << "5000";
  QTest::newRow("write-ahead log") << "PRAGMA journal_mode" << "wal";
  QTest::newRow("normal synchronous") << "PRAGMA synchronous" << "1";
  // The log goes back into the file on the checkpointer's thread, never inside a commit.
  QTest::newRow("no checkpoint at commit") << "PRAGMA wal_autocheckpoint" << "0";
  // A replaced cached answer's pages are reused, not first zeroed and written.
  QTest::newRow("fast secure delete") << "PRAGMA secure_delete" << "2";
}

void DatabaseHelperTest::shouldConfigureTheConnection() {
  QFETCH(QString, pragma);
  QFETCH(QString, answer);
  DatabaseHelper helper(file());

  // The text behind qPrintable lives until the end of this statement, long enough for the call.
  QCOMPARE(firstValue(helper, qPrintable(pragma)), answer);
}

void DatabaseHelperTest::shouldCopyALargeWriteBackIntoTheFile() {
  DatabaseHelper helper(file());
  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY2(database, qUtf8Printable(failureText(database)));
  // About 367 pages of 16384 bytes: 6,000,000 / 16384 is 366.2.
  const std::string answer(6'000'000, 'a');

  // With a write-ahead log the commit goes to the -wal file and the main file does not grow. Its
  // size can pass 6,000,000 bytes only after the pages have been copied back.
  QVERIFY(ResponseCacheTable::store(*database.value(), QStringLiteral("/api/inventory/lens_"), answer, 1));

  // Past the checkpoint threshold: copied into the file without another commit.
  QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file()).size() > qint64(answer.size()), 30000);
  // The body is plain ASCII, so length() gives 6000000 whether it counts characters or bytes.
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("SELECT length(body_json) FROM http_cache")),
           QString::number(answer.size()));
}

// Replaced answers leave their old pages as they are, for speed; a wipe at logout does
// not: the shop's data is gone from the file, not only from the table.
void DatabaseHelperTest::shouldZeroTheCachedAnswersAWipeFrees() {
  DatabaseHelper helper(file());
  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY2(database, qUtf8Printable(failureText(database)));
  const QByteArray marker("Amina Customer 03001112233 ");
  QVERIFY(ResponseCacheTable::store(*database.value(), QStringLiteral("/api/prescriptions_"),
                                    marker.repeated(200).toStdString(), 1));
  // Commits do not checkpoint on this connection, so the log is copied into the file by hand
  // before the raw bytes are read.
  QVERIFY(database.value()->exec("PRAGMA wal_checkpoint(TRUNCATE)"));
  // Reads the bytes of the file and not the table, since a freed page can still hold text that no
  // query returns.
  const auto fileHolds = [this](const QByteArray& text) {
    QFile stored(file());
    return stored.open(QIODevice::ReadOnly) && stored.readAll().contains(text);
  };
  // The counter-check: unless the text is found here first, its absence after the wipe would prove
  // nothing.
  QVERIFY(fileHolds(marker));

  {
    DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*database.value());
    QVERIFY(transaction);
    QVERIFY(ResponseCacheTable::clear(transaction.value()));
    QVERIFY(transaction->commit());
  }
  // The commit left the wiped pages in the log; until this copy the main file still has the old
  // ones.
  QVERIFY(database.value()->exec("PRAGMA wal_checkpoint(TRUNCATE)"));

  QVERIFY(!fileHolds(marker));
  // Whatever the wipe uses while it runs, the connection must be back in the fast mode afterwards.
  QCOMPARE(firstValue(helper, "PRAGMA secure_delete"), QStringLiteral("2"));
}

void DatabaseHelperTest::shouldKeepADatabaseInMemoryWithTheSchema() {
  DatabaseHelper helper(QStringLiteral(":memory:"));

  QVERIFY(helper.init());

  // A database in memory cannot use a write-ahead log and answers "memory"; opening must accept
  // that and still build the schema.
  QCOMPARE(firstValue(helper, "PRAGMA journal_mode"), QStringLiteral("memory"));
  QCOMPARE(firstValue(helper, "PRAGMA user_version"), QStringLiteral("2"));
  // sqlite_master lists indexes and views as well as tables, so a new index whose name starts with
  // local_ changes this count too.
  QCOMPARE(firstValue(helper, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'local_%'"), QStringLiteral("5"));
}

void DatabaseHelperTest::shouldReuseTheOpenedConnection() {
  DatabaseHelper helper(file());
  const DbResult<SqliteDatabase*> first = helper.database();
  QVERIFY(first);

  QVERIFY(helper.init());
  const DbResult<SqliteDatabase*> second = helper.database();

  QVERIFY(second);
  // The same pointer, so one handed out before a repeated init() stays usable.
  QCOMPARE(second.value(), first.value());
}

void DatabaseHelperTest::shouldOpenAgainOnlyAfterInitForgetsAFailure() {
  // A file where the database's folder should be.
  const QString blocker = dir_->filePath(QStringLiteral("blocked"));
  // The temporary QFile closes at once and leaves an empty file, under which no folder can be
  // made.
  QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
  DatabaseHelper helper(blocker + QStringLiteral("/zelvano_pos.db"));
  QVERIFY(!helper.database());

  QVERIFY(QFile::remove(blocker));
  QVERIFY2(!helper.database(), "a failed opening stands until init() forgets it");

  QTest::ignoreMessage(QtWarningMsg, kOpeningFailed);
  // This init() still reports the remembered failure although the obstacle is gone; it only clears
  // the way for the next database() call, which opens the file.
  QVERIFY(!helper.init());

  const DbResult<SqliteDatabase*> reopened = helper.database();
  QVERIFY2(reopened, qUtf8Printable(failureText(reopened)));
  QCOMPARE(SqliteCli::run(blocker + QStringLiteral("/zelvano_pos.db"), QStringLiteral("PRAGMA user_version")),
           QStringLiteral("2"));
}

void DatabaseHelperTest::shouldRollBackAFailedMigrationWhole() {
  // A view under a table's name: its CREATE TABLE IF NOT EXISTS passes, the index on it fails.
  QVERIFY(QDir().mkpath(QFileInfo(file()).path()));
  // The view leaves user_version at 0, so the helper takes the file for one that still has to be
  // migrated.
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("CREATE VIEW local_ledger AS SELECT 1 AS id;")), QString());
  DatabaseHelper helper(file());

  QTest::ignoreMessage(QtWarningMsg, kOpeningFailed);
  QVERIFY(!helper.init());

  QCOMPARE(SqliteCli::run(file(), QStringLiteral("PRAGMA user_version")), QStringLiteral("0"));
  // Tables made before the failing step would be listed beside the view, so the single name shows
  // that the whole migration was undone.
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("SELECT group_concat(name) FROM sqlite_master")),
           QStringLiteral("local_ledger"));
}

void DatabaseHelperTest::shouldKeepTheSharedFileInTheApplicationSupportFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  // Checked before the guard below is set up, because that guard deletes the parent folder with
  // all its contents; outside test mode it would be a real one.
  QVERIFY2(folder.contains(QStringLiteral(".qttest")), qUtf8Printable(folder));
  // The organisation's folder is the test program's own.
  const auto removeFolder = qScopeGuard([&folder] { QFileInfo(folder).dir().removeRecursively(); });

  QVERIFY(DatabaseHelper::instance().init());

  QCOMPARE(&DatabaseHelper::instance(), &DatabaseHelper::instance());
  const QString sharedFile = QDir(folder).filePath(QStringLiteral("zelvano_pos.db"));
  QCOMPARE(SqliteCli::run(sharedFile, QStringLiteral("PRAGMA user_version")), QStringLiteral("2"));
}

void DatabaseHelperTest::shouldGiveTheNextTerminalSeq_data() {
  QTest::addColumn<QString>("storedKey");
  QTest::addColumn<QString>("storedValue");
  QTest::addColumn<qint64>("next");

  // An empty key means that nothing is stored beforehand, which is the state of a shop's first
  // sale number.
  QTest::newRow("first of the shop") << QString() << QString() << qint64(1);
  QTest::newRow("after 41") << "terminal_seq:shop-1" << "41" << qint64(42);
  // Unreadable text counts as 0, so the next number is 1.
  QTest::newRow("after text that is not a number") << "terminal_seq:shop-1" << "forty" << qint64(1);
  QTest::newRow("another shop's counter") << "terminal_seq:shop-2" << "41" << qint64(1);
}

void DatabaseHelperTest::shouldGiveTheNextTerminalSeq() {
  QFETCH(QString, storedKey);
  QFETCH(QString, storedValue);
  QFETCH(qint64, next);
  DatabaseHelper helper(file());
  if (!storedKey.isEmpty()) {
    storeMeta(helper, storedKey, storedValue);
  }

  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY(database);
  DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*database.value());
  QVERIFY(transaction);
  const DbResult<qint64> answer = DatabaseHelper::nextTerminalSeq(transaction.value(), QStringLiteral("shop-1"));
  // Committed before the checks, since storedMeta reads the file and would not see an open
  // transaction.
  QVERIFY(transaction->commit());

  QVERIFY2(answer, qUtf8Printable(failureText(answer)));
  QCOMPARE(answer.value(), next);
  // The counter keeps the last number given, not the next one: after 41 the call answers 42 and
  // stores 42.
  QCOMPARE(storedMeta(file(), QStringLiteral("terminal_seq:shop-1")), QString::number(next));
}

void DatabaseHelperTest::shouldGiveNoNumberPastTheLastACounterReaches_data() {
  QTest::addColumn<QString>("stored");

  QTest::newRow("at the last number") << QString::number(DatabaseHelper::kMostCounter);
  // The largest qint64: adding 1 would overflow, so the limit has to be tested before the
  // addition.
  QTest::newRow("at the end of 64 bits") << QStringLiteral("9223372036854775807");
}

void DatabaseHelperTest::shouldGiveNoNumberPastTheLastACounterReaches() {
  QFETCH(QString, stored);
  DatabaseHelper helper(file());
  // The keys come from the helper's own functions, while the checks below spell them out, so a
  // change in their format is noticed.
  for (const QString& key : {DatabaseHelper::terminalSeqKey(QStringLiteral("shop-1")),
                             DatabaseHelper::lastZSeqKey(QStringLiteral("shop-1"))}) {
    storeMeta(helper, key, stored);
  }

  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY(database);
  DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*database.value());
  QVERIFY(transaction);
  const DbResult<qint64> seq = DatabaseHelper::nextTerminalSeq(transaction.value(), QStringLiteral("shop-1"));
  const DbResult<qint64> z = DatabaseHelper::nextZSeq(transaction.value(), QStringLiteral("shop-1"));
  QVERIFY(transaction->commit());

  QVERIFY(!seq);
  QVERIFY(!z);
  // The transaction was committed despite the refusals, so unchanged values show that a refused
  // call writes nothing.
  QCOMPARE(storedMeta(file(), QStringLiteral("terminal_seq:shop-1")), stored);
  QCOMPARE(storedMeta(file(), QStringLiteral("last_z_seq:shop-1")), stored);
}

void DatabaseHelperTest::shouldRaiseCountersButNeverLowerThem_data() {
  // Stored counters: empty for none. Figures: a null QVariant for none given.
  QTest::addColumn<QString>("storedSeq");
  QTest::addColumn<QString>("storedZ");
  QTest::addColumn<QVariant>("figureSeq");
  QTest::addColumn<QVariant>("figureZ");
  QTest::addColumn<QString>("expectedSeq");
  QTest::addColumn<QString>("expectedZ");

  // The result is the larger of the two: 12 against a figure of 10 stays 12, while 7 in the next
  // row becomes 10.
  QTest::newRow("12 stays above 10") << "12" << "" << QVariant(10) << QVariant() << "12" << "";
  QTest::newRow("7 becomes 10, Z untouched") << "7" << "5" << QVariant(10) << QVariant() << "10" << "5";
  QTest::newRow("text that is not a number counts as 0") << "x" << "" << QVariant(3) << QVariant() << "3" << "";
  QTest::newRow("absent counters are created") << "" << "" << QVariant(4) << QVariant(2) << "4" << "2";
  QTest::newRow("Z raised, sequence untouched") << "9" << "1" << QVariant() << QVariant(6) << "9" << "6";
  QTest::newRow("Z stays above its figure") << "" << "8" << QVariant(1) << QVariant(3) << "1" << "8";
  QTest::newRow("figures past the last number are not taken")
      << "7" << "5" << QVariant(DatabaseHelper::kMostCounter + 1) << QVariant(qint64(9223372036854775807))
      << "7" << "5";
}

void DatabaseHelperTest::shouldRaiseCountersButNeverLowerThem() {
  QFETCH(QString, storedSeq);
  QFETCH(QString, storedZ);
  QFETCH(QVariant, figureSeq);
  QFETCH(QVariant, figureZ);
  QFETCH(QString, expectedSeq);
  QFETCH(QString, expectedZ);
  const QString seqKey = QStringLiteral("terminal_seq:shop-1");
  const QString zKey = QStringLiteral("last_z_seq:shop-1");
  DatabaseHelper helper(file());
  for (const auto& [key, stored] : {std::pair{seqKey, storedSeq}, std::pair{zKey, storedZ}}) {
    // Empty stands for no row at all, so these cases test the creation of a counter and not the
    // reading of an empty text.
    if (!stored.isEmpty()) {
      storeMeta(helper, key, stored);
    }
  }

  // Takes no transaction, unlike nextTerminalSeq, so the new values must already be in the file
  // when it returns.
  const DbStatus raised = helper.raiseCounters(QStringLiteral("shop-1"), optionalOf(figureSeq), optionalOf(figureZ));

  // Figures past the limit are passed over without an error: the call succeeds and the stored 7
  // and 5 remain.
  QVERIFY2(raised, qUtf8Printable(failureText(raised)));
  QCOMPARE(storedMeta(file(), seqKey), expectedSeq);
  QCOMPARE(storedMeta(file(), zKey), expectedZ);
}
