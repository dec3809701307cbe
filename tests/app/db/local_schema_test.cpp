/*
 * Checks the schema and its migrations on real SQLite files, each case in a temporary folder of
 * its own. The tests look from two sides: at the finished file, read back from sqlite_master as
 * one line per object, and at the statements a migration runs, recorded by a trace on its
 * connection. kSchema is the expected file, and its order counts, because the upgrade test takes
 * the front part of it as the version 1 schema. The constraint test inserts rows from a data table
 * and judges the last of them.
 */
#include "local_schema_test.h"

#include <QRegularExpression>
#include <QtTest>

#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/local_schema.h"
#include "sqlite_cli.h"
#include "statement_trace.h"
#include "table_row.h"
#include "failure_text.h"

namespace {

using Json = nlohmann::ordered_json;

// For the tests that open the file themselves before calling migrate. Without the create flag
// SQLite refuses to open a file that does not exist yet.
constexpr int kReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// Schema text with its layout taken out: single spaces, none next to brackets and commas.
QString compact(const QString& sql) {
  // The bracket or comma is captured and the blanks on both sides are dropped, so "a ( b , c )"
  // becomes "a(b,c)". A blank after a closing bracket goes as well, which is why kSchema has its
  // WHERE directly behind the bracket.
  static const QRegularExpression spaced(QStringLiteral(R"(\s*([(),])\s*)"));
  return sql.simplified().replace(spaced, QStringLiteral("\\1"));
}

// Every object of the file in the order it was created: "type|name|table|SQL".
QStringList schemaOf(const QString& file) {
  QStringList objects;
  const Json rows =
      SqliteCli::rows(file, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
  for (const Json& row : rows) {
    // SQLite stores NULL as the SQL of an index it makes by itself for a PRIMARY KEY, so such an
    // entry ends in a bare bar, as in "index|sqlite_autoindex_local_meta_1|local_meta|".
    const std::string sql = row["sql"].is_string() ? row["sql"].get<std::string>() : std::string();
    // One arg() call with four texts fills the places in a single pass, so a percent sign inside a
    // statement is not taken for another place.
    objects.append(QStringLiteral("%1|%2|%3|%4").arg(QString::fromStdString(row["type"].get<std::string>()),
                                                      QString::fromStdString(row["name"].get<std::string>()),
                                                      QString::fromStdString(row["tbl_name"].get<std::string>()),
                                                      compact(QString::fromStdString(sql))));
  }
  return objects;
}

// The lines schemaOf must give for a fully migrated file. Version 1 makes the first 17 entries,
// version 2 the next seven, and the last two indexes belong to no version. SQLite leaves IF NOT
// EXISTS out of the stored text and adds sqlite_sequence itself with the first AUTOINCREMENT
// table. A new object has to be entered at the place where it is created.
const QStringList kSchema = {
    "table|local_meta|local_meta|CREATE TABLE local_meta(key TEXT PRIMARY KEY,value TEXT NOT NULL)",
    "index|sqlite_autoindex_local_meta_1|local_meta|",
    "table|local_shifts|local_shifts|CREATE TABLE local_shifts(shift_uuid TEXT PRIMARY KEY,tenant_id TEXT NOT NULL,"
    "terminal_id TEXT NOT NULL,status TEXT NOT NULL CHECK(status IN('open','closing','closed')),"
    "opened_by_id TEXT NOT NULL,opened_by_name TEXT NOT NULL,opened_at TEXT NOT NULL,business_date TEXT NOT NULL,"
    "opening_float INTEGER NOT NULL,float_breakdown TEXT,closed_by_id TEXT,closed_by_name TEXT,closed_at TEXT,"
    "z_seq INTEGER,expected_cash INTEGER,counted_cash INTEGER,variance INTEGER,variance_reason TEXT,"
    "variance_note TEXT,count_breakdown TEXT,z_snapshot TEXT,shift_number INTEGER,server_id INTEGER,"
    "server_recon_status TEXT,remote_state TEXT,sync_state TEXT NOT NULL DEFAULT 'queued',updated_at TEXT NOT NULL)",
    "index|sqlite_autoindex_local_shifts_1|local_shifts|",
    "index|uq_local_one_open|local_shifts|CREATE UNIQUE INDEX uq_local_one_open ON local_shifts(tenant_id,terminal_id)"
    "WHERE status IN('open','closing')",
    "index|uq_local_z|local_shifts|CREATE UNIQUE INDEX uq_local_z ON local_shifts(tenant_id,terminal_id,z_seq)"
    "WHERE z_seq IS NOT NULL",
    "index|idx_local_shifts_bdate|local_shifts|"
    "CREATE INDEX idx_local_shifts_bdate ON local_shifts(tenant_id,business_date)",
    "table|local_ledger|local_ledger|CREATE TABLE local_ledger(id TEXT PRIMARY KEY,tenant_id TEXT NOT NULL,"
    "shift_uuid TEXT,kind TEXT NOT NULL CHECK(kind IN('sale','advance','balance','return','void','adjust','expense',"
    "'pay_in','pay_out','safe_drop','owner_draw','shift_open','shift_close')),ref_sale_id TEXT,serial TEXT,"
    "actor_id TEXT NOT NULL,actor_name TEXT NOT NULL,gross INTEGER NOT NULL DEFAULT 0,"
    "discount INTEGER NOT NULL DEFAULT 0,net INTEGER NOT NULL DEFAULT 0,cash INTEGER NOT NULL DEFAULT 0,"
    "card INTEGER NOT NULL DEFAULT 0,bank INTEGER NOT NULL DEFAULT 0,wallet INTEGER NOT NULL DEFAULT 0,"
    "other INTEGER NOT NULL DEFAULT 0,reason_code TEXT,note TEXT,terminal_seq INTEGER NOT NULL,"
    "created_at TEXT NOT NULL,endpoint TEXT NOT NULL,method TEXT NOT NULL,payload_json TEXT NOT NULL,"
    "idempotency_key TEXT NOT NULL,sync_state TEXT NOT NULL DEFAULT 'queued' "
    "CHECK(sync_state IN('queued','synced','dead')),server_id TEXT,synced_at TEXT)",
    "index|sqlite_autoindex_local_ledger_1|local_ledger|",
    "index|idx_ledger_shift|local_ledger|CREATE INDEX idx_ledger_shift ON local_ledger(shift_uuid,kind)",
    "index|idx_ledger_sync|local_ledger|CREATE INDEX idx_ledger_sync ON local_ledger(sync_state,terminal_seq)",
    "index|uq_ledger_key|local_ledger|CREATE UNIQUE INDEX uq_ledger_key ON local_ledger(idempotency_key)",
    "index|uq_ledger_seq|local_ledger|CREATE UNIQUE INDEX uq_ledger_seq ON local_ledger(tenant_id,terminal_seq)",
    "table|local_staff|local_staff|CREATE TABLE local_staff(staff_id TEXT NOT NULL,tenant_id TEXT NOT NULL,"
    "name TEXT NOT NULL,role TEXT NOT NULL,policy_json TEXT NOT NULL,fetched_at TEXT NOT NULL,"
    "PRIMARY KEY(tenant_id,staff_id))",
    "index|sqlite_autoindex_local_staff_1|local_staff|",
    "table|local_settings|local_settings|CREATE TABLE local_settings(tenant_id TEXT PRIMARY KEY,"
    "settings_json TEXT NOT NULL,fetched_at TEXT NOT NULL)",
    "index|sqlite_autoindex_local_settings_1|local_settings|",
    "table|outbox_entries|outbox_entries|CREATE TABLE outbox_entries(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "entry_id TEXT,entry_json TEXT NOT NULL)",
    "table|sqlite_sequence|sqlite_sequence|CREATE TABLE sqlite_sequence(name,seq)",
    "index|idx_outbox_entries_id|outbox_entries|CREATE INDEX idx_outbox_entries_id ON outbox_entries(entry_id)",
    "table|dead_letters|dead_letters|CREATE TABLE dead_letters(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    "entry_id TEXT,entry_json TEXT NOT NULL)",
    "index|idx_dead_letters_id|dead_letters|CREATE INDEX idx_dead_letters_id ON dead_letters(entry_id)",
    "table|http_cache|http_cache|CREATE TABLE http_cache(cache_key TEXT PRIMARY KEY,body_json TEXT NOT NULL,"
    "stored_at INTEGER NOT NULL)",
    "index|sqlite_autoindex_http_cache_1|http_cache|",
    "index|idx_ledger_server_id|local_ledger|CREATE INDEX idx_ledger_server_id ON local_ledger(server_id)"
    "WHERE server_id IS NOT NULL",
    "index|idx_ledger_shift_seq|local_ledger|CREATE INDEX idx_ledger_shift_seq ON local_ledger(shift_uuid,"
    "terminal_seq)",
};

// SQLite reports the columns of a broken unique index, not its name; these two belong to
// uq_local_one_open. The refusal of a repeated Z number begins the same way and goes on with
// z_seq.
const QString kOneRunningShift =
    QStringLiteral("UNIQUE constraint failed: local_shifts.tenant_id, local_shifts.terminal_id");

}  // namespace

// Runs before each test and each data row. The assignment deletes the folder of the case before,
// so no database carries over.
void LocalSchemaTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

// Gives a path and creates nothing; a test that needs the file has to open it first.
QString LocalSchemaTest::file() const {
  return dir_->filePath(QStringLiteral("zelvano_pos.db"));
}

void LocalSchemaTest::shouldCreateExactlyTheSchema() {
  DatabaseHelper helper(file());
  QVERIFY(helper.init());

  QCOMPARE(schemaOf(file()), kSchema);
}

void LocalSchemaTest::shouldMigrateANewFileInOneTransaction() {
  // Opened directly, since DatabaseHelper::init would already have migrated the file before a
  // trace could be set on the connection.
  DbResult<SqliteDatabase> database = SqliteDatabase::open(file(), kReadWriteCreate);
  QVERIFY(database);
  const StatementTrace trace(database.value());

  QVERIFY(DatabaseHelper::migrate(database.value()));

  // Each version has a transaction of its own, with the new user_version written before the
  // COMMIT. A failure in the second one therefore leaves a whole version 1 file, and the next run
  // starts from there. BEGIN IMMEDIATE takes the write lock at once instead of at the first
  // CREATE. The two indexes at the end follow both commits and change no version.
  const QStringList expected = {
      "PRAGMA user_version",
      "BEGIN IMMEDIATE",
      "CREATE TABLE IF NOT EXISTS local_meta",
      "CREATE TABLE IF NOT EXISTS local_shifts",
      "CREATE UNIQUE INDEX IF NOT EXISTS uq_local_one_open ON local_shifts",
      "CREATE UNIQUE INDEX IF NOT EXISTS uq_local_z ON local_shifts",
      "CREATE INDEX IF NOT EXISTS idx_local_shifts_bdate ON local_shifts",
      "CREATE TABLE IF NOT EXISTS local_ledger",
      "CREATE INDEX IF NOT EXISTS idx_ledger_shift ON local_ledger",
      "CREATE INDEX IF NOT EXISTS idx_ledger_sync ON local_ledger",
      "CREATE UNIQUE INDEX IF NOT EXISTS uq_ledger_key ON local_ledger",
      "CREATE UNIQUE INDEX IF NOT EXISTS uq_ledger_seq ON local_ledger",
      "CREATE TABLE IF NOT EXISTS local_staff",
      "CREATE TABLE IF NOT EXISTS local_settings",
      "PRAGMA user_version = 1",
      "COMMIT",
      "BEGIN IMMEDIATE",
      "CREATE TABLE IF NOT EXISTS outbox_entries",
      "CREATE INDEX IF NOT EXISTS idx_outbox_entries_id ON outbox_entries",
      "CREATE TABLE IF NOT EXISTS dead_letters",
      "CREATE INDEX IF NOT EXISTS idx_dead_letters_id ON dead_letters",
      "CREATE TABLE IF NOT EXISTS http_cache",
      "PRAGMA user_version = 2",
      "COMMIT",
      "CREATE INDEX IF NOT EXISTS idx_ledger_server_id ON local_ledger",
      "CREATE INDEX IF NOT EXISTS idx_ledger_shift_seq ON local_ledger",
  };
  // Order and number both count: a statement moved past a COMMIT fails the test as much as a
  // missing one.
  QCOMPARE(trace.heads(), expected);
}

void LocalSchemaTest::shouldRunNoMigrationStatementOnAMigratedFile() {
  // The unnamed helper is destroyed at the end of this statement, so the connection opened next
  // meets a file that is already at version 2.
  QVERIFY(DatabaseHelper(file()).init());
  DbResult<SqliteDatabase> database = SqliteDatabase::open(file(), kReadWriteCreate);
  QVERIFY(database);
  const StatementTrace trace(database.value());

  QVERIFY(DatabaseHelper::migrate(database.value()));

  // At version 2 no transaction is begun. The two indexes have no version that could record them
  // as done, so they are issued again and rely on IF NOT EXISTS to change nothing.
  QCOMPARE(trace.heads(), (QStringList{"PRAGMA user_version", "CREATE INDEX IF NOT EXISTS idx_ledger_server_id ON local_ledger",
                                       "CREATE INDEX IF NOT EXISTS idx_ledger_shift_seq ON local_ledger"}));
}

void LocalSchemaTest::shouldBringAVersion1FileUpKeepingItsRows() {
  QVERIFY(QDir().mkpath(QFileInfo(file()).path()));
  // The 17 entries run from local_meta to the automatic index of local_settings. The number has to
  // follow if version 1 ever gains or loses an object.
  const QStringList version1 = {kSchema.begin(), kSchema.begin() + 17};
  QStringList creation;
  for (const char* statement : LocalSchema::migration(1)) {
    creation.append(QString::fromLatin1(statement));
  }
  // The old file is built from the migration's own statements plus one counter row. The version is
  // set by hand, because a new file stands at 0 and init would then start with version 1 again. An
  // empty answer means that nothing was printed.
  QCOMPARE(SqliteCli::run(file(), creation.join(QStringLiteral(";\n")) +
                                      QStringLiteral(";\nINSERT INTO local_meta VALUES ('terminal_seq:shop-1', '41');"
                                                     "PRAGMA user_version = 1;")),
           QString());
  // Checked before the upgrade, so that a later mismatch can be put down to the upgrade and not to
  // the starting file.
  QCOMPARE(schemaOf(file()), version1);

  QVERIFY(DatabaseHelper(file()).init());

  QCOMPARE(schemaOf(file()), kSchema);
  // The counter written under version 1 must come through unchanged, since version 2 adds tables
  // beside local_meta.
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("SELECT value FROM local_meta WHERE key = 'terminal_seq:shop-1'")),
           QStringLiteral("41"));
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("PRAGMA user_version")), QStringLiteral("2"));
}

void LocalSchemaTest::shouldUseAFileOfANewerVersionUnchanged() {
  // Version 3 is one above the highest that migrate writes, and the single table is one it does
  // not know.
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("PRAGMA user_version = 3; CREATE TABLE later_table (x);")), QString());
  DatabaseHelper helper(file());

  // Has to stand before init: the expected warning is registered first, must match to the letter,
  // and fails the test if it does not come.
  QTest::ignoreMessage(QtWarningMsg, "[POS_DB] schema v3 is newer than this build (v2); continuing.");
  QVERIFY(helper.init());

  QCOMPARE(SqliteCli::run(file(), QStringLiteral("PRAGMA user_version")), QStringLiteral("3"));
  // later_table alone means that the two unversioned indexes were left out too; there is no
  // local_ledger here for them to be built on.
  QCOMPARE(SqliteCli::run(file(), QStringLiteral("SELECT group_concat(name) FROM sqlite_master")),
           QStringLiteral("later_table"));
}

// Each case lists rows to insert in order and the beginning of the refusal expected for the last
// one. An empty refusal means that the last row must go in as well.
void LocalSchemaTest::shouldEnforceTheTablesConstraints_data() {
  QTest::addColumn<QList<TableRow>>("rows");
  QTest::addColumn<QString>("refusal");

  const QStringList kinds = {"sale",      "advance",  "balance",   "return",     "void",
                             "adjust",    "expense",  "pay_in",    "pay_out",    "safe_drop",
                             "owner_draw", "shift_open", "shift_close"};
  QList<TableRow> everyKind;
  for (const QString& kind : kinds) {
    // The list is empty at first, so the terminal numbers run from 1 to 13. They must differ, or
    // uq_ledger_seq would refuse the second row before its kind is tested.
    everyKind.append(TableRow::ledger(kind, everyKind.size() + 1, {{"kind", kind}}));
  }

  // Both rows keep the defaults of TableRow::shift, which put them on the same terminal with
  // status open.
  QTest::newRow("second open shift of a terminal")
      << QList{TableRow::shift("s1"), TableRow::shift("s2")} << kOneRunningShift;
  QTest::newRow("closing shift beside an open one")
      << QList{TableRow::shift("s1"), TableRow::shift("s2", {{"status", "closing"}})} << kOneRunningShift;
  // The unique index covers just the rows that are open or closing, so a closed shift does not
  // count against the running one.
  QTest::newRow("closed shift beside an open one")
      << QList{TableRow::shift("s1"), TableRow::shift("s2", {{"status", "closed"}})} << QString();
  QTest::newRow("open shifts on two terminals")
      << QList{TableRow::shift("s1"), TableRow::shift("s2", {{"terminal_id", "till-2"}})} << QString();
  // No more than the beginning is given, because what SQLite writes after it differs between
  // library versions.
  QTest::newRow("shift status outside the list")
      << QList{TableRow::shift("s1", {{"status", "paused"}})} << QStringLiteral("CHECK constraint failed");
  // Both shifts are closed, which keeps them out of uq_local_one_open and leaves uq_local_z as the
  // rule that refuses.
  QTest::newRow("Z number given twice on a terminal")
      << QList{TableRow::shift("s1", {{"status", "closed"}, {"z_seq", 4}}),
               TableRow::shift("s2", {{"status", "closed"}, {"z_seq", 4}})}
      << QStringLiteral(
             "UNIQUE constraint failed: local_shifts.tenant_id, local_shifts.terminal_id, local_shifts.z_seq");
  // Rows whose z_seq is NULL lie outside uq_local_z, so closed shifts may wait for a number side
  // by side.
  QTest::newRow("closed shifts without a Z number")
      << QList{TableRow::shift("s1", {{"status", "closed"}}), TableRow::shift("s2", {{"status", "closed"}})}
      << QString();
  QTest::newRow("every ledger kind") << everyKind << QString();
  QTest::newRow("ledger kind transfer")
      << QList{TableRow::ledger("l1", 1, {{"kind", "transfer"}})} << QStringLiteral("CHECK constraint failed");
  QTest::newRow("ledger sync state pending")
      << QList{TableRow::ledger("l1", 1, {{"sync_state", "pending"}})} << QStringLiteral("CHECK constraint failed");
  QTest::newRow("ledger sync states queued, synced and dead")
      << QList{TableRow::ledger("l1", 1), TableRow::ledger("l2", 2, {{"sync_state", "synced"}}),
               TableRow::ledger("l3", 3, {{"sync_state", "dead"}})}
      << QString();
  QTest::newRow("two ledger rows under one idempotency key")
      << QList{TableRow::ledger("l1", 1, {{"idempotency_key", "k"}}),
               TableRow::ledger("l2", 2, {{"idempotency_key", "k"}})}
      << QStringLiteral("UNIQUE constraint failed: local_ledger.idempotency_key");
  // The ids differ, so the shared number 7 is what collides.
  QTest::newRow("terminal sequence number given twice in a shop")
      << QList{TableRow::ledger("l1", 7), TableRow::ledger("l2", 7)}
      << QStringLiteral("UNIQUE constraint failed: local_ledger.tenant_id, local_ledger.terminal_seq");
  QTest::newRow("one terminal sequence number in two shops")
      << QList{TableRow::ledger("l1", 7), TableRow::ledger("l2", 7, {{"tenant_id", "shop-2"}})} << QString();
  // The primary key joins shop and staff id; the next case shows that the same u1 may stand under
  // another shop.
  QTest::newRow("staff member cached twice for a shop")
      << QList{TableRow::staff("shop-1", "u1"), TableRow::staff("shop-1", "u1")}
      << QStringLiteral("UNIQUE constraint failed: local_staff.tenant_id, local_staff.staff_id");
  QTest::newRow("one staff member in two shops")
      << QList{TableRow::staff("shop-1", "u1"), TableRow::staff("shop-2", "u1")} << QString();
}

void LocalSchemaTest::shouldEnforceTheTablesConstraints() {
  QFETCH(QList<TableRow>, rows);
  QFETCH(QString, refusal);
  DatabaseHelper helper(file());
  // init is not called here: database() opens the file and brings its tables in on first use.
  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY2(database, qUtf8Printable(failureText(database)));

  // Every row but the last is groundwork and must go in.
  for (qsizetype index = 0; index + 1 < rows.size(); ++index) {
    // A case with a single row never gets here, and the thirteen kinds pass through twelve times.
    // A failure here means a badly prepared case, not a constraint at work.
    const DbStatus inserted = rows[index].insertInto(*database.value());
    QVERIFY2(inserted, qUtf8Printable(failureText(inserted)));
  }
  const DbStatus last = rows.last().insertInto(*database.value());

  if (refusal.isEmpty()) {
    QVERIFY2(last, qUtf8Printable(failureText(last)));
  } else {
    // A refusal alone is not enough: its text must name the expected constraint, or a row refused
    // for some other reason would pass.
    QVERIFY(!last);
    QVERIFY2(failureText(last).startsWith(refusal), qUtf8Printable(failureText(last)));
  }
}
