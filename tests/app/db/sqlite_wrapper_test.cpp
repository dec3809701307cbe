/*
 * Exercises the SQLite wrapper against a real database file in a temporary directory that init
 * replaces before each test. The cases open their connections through openWithTable, which also
 * makes the item table, then prepare, bind and step statements on it. Failures are checked by the
 * text SQLite gives for them, not only by the fact that a call failed. The transaction cases look
 * at the outcome from outside, by counting rows afterwards or by competing for the lock from a
 * second connection.
 */
#include "sqlite_wrapper_test.h"

#include <QtTest>

#include <sqlite3.h>

#include "db/sqlite_database.h"
#include "db/sqlite_transaction.h"
#include "failure_text.h"

namespace {

constexpr int kReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// A connection on `file` with one table of three columns of no declared type, so that
// every value keeps the storage class it was bound with.
SqliteDatabase openWithTable(const QString& file) {
  // IF NOT EXISTS lets two connections be opened on one file, as the lock test does; the second
  // finds the table already there. A failure ends the whole run through qFatal, since no case
  // could go on without the table.
  DbResult<SqliteDatabase> opened = SqliteDatabase::open(file, kReadWriteCreate);
  if (!opened || !opened->exec("CREATE TABLE IF NOT EXISTS item (a, b, c)")) {
    qFatal("could not prepare the test database %s", qUtf8Printable(file));
  }
  return std::move(opened.value());
}

// Gives -1 when the count cannot be prepared or read, so that a failed query is never mistaken for
// an empty table, which gives 0.
qint64 countItems(SqliteDatabase& database) {
  DbResult<SqliteStatement> count = database.prepare("SELECT count(*) FROM item");
  if (!count) {
    return -1;
  }
  const DbResult<bool> row = count->step();
  return row && row.value() ? count->columnInt(0) : -1;
}

}  // namespace

void SqliteWrapperTest::init() {
  // The new directory is made before the old one is deleted, so each case starts with no
  // wrapper.db.
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

QString SqliteWrapperTest::file() const {
  return dir_->filePath(QStringLiteral("wrapper.db"));
}

void SqliteWrapperTest::shouldStoreAndReadBackBoundValues_data() {
  QTest::addColumn<bool>("byName");
  QTest::newRow("by index") << false;
  QTest::newRow("by name") << true;
}

void SqliteWrapperTest::shouldStoreAndReadBackBoundValues() {
  QFETCH(bool, byName);
  SqliteDatabase database = openWithTable(file());
  // The quotes and the DROP TABLE would do harm if the text were pasted into the SQL; bound as a
  // value it must come back unchanged. The Arabic letters and the check mark test the conversion
  // to and from UTF-8.
  const QString text = QStringLiteral("نظارة ✓ 'quoted'; DROP TABLE item; --");
  // This is -(2^53 + 1), which a double cannot hold: a detour through floating point would give
  // back -9007199254740992 and fail the comparison.
  const qint64 number = -9'007'199'254'740'993;

  DbResult<SqliteStatement> insert = database.prepare("INSERT INTO item (a, b, c) VALUES (:a, :b, :c)");
  QVERIFY2(insert, qUtf8Printable(failureText(insert)));
  if (byName) {
    QVERIFY(insert->bind(":a", number));
    QVERIFY(insert->bind(":b", text));
    QVERIFY(insert->bindNull(":c"));
  } else {
    // Parameters are counted from 1, while the columns read further down are counted from 0.
    QVERIFY(insert->bind(1, number));
    QVERIFY(insert->bind(2, text));
    QVERIFY(insert->bindNull(3));
  }
  const DbResult<bool> inserted = insert->step();
  QVERIFY2(inserted, qUtf8Printable(failureText(inserted)));
  // A step answers true when there is a row to read and false when the statement has finished, so
  // a successful INSERT gives false and not an error.
  QCOMPARE(inserted.value(), false);

  DbResult<SqliteStatement> select = database.prepare("SELECT a, b, c FROM item");
  QVERIFY(select);
  QCOMPARE(select->step().value(), true);
  QCOMPARE(select->columnCount(), 3);
  QCOMPARE(select->columnName(1), QStringLiteral("b"));
  QCOMPARE(select->columnType(0), SqliteStatement::ColumnType::Integer);
  QCOMPARE(select->columnInt(0), number);
  QCOMPARE(select->columnType(1), SqliteStatement::ColumnType::Text);
  QCOMPARE(select->columnText(1), text);
  QCOMPARE(select->columnType(2), SqliteStatement::ColumnType::Null);
  // The second step finds no further row, which also proves that the INSERT ran just once.
  QCOMPARE(select->step().value(), false);
}

void SqliteWrapperTest::shouldRefuseAParameterNameTheStatementLacks() {
  SqliteDatabase database = openWithTable(file());
  DbResult<SqliteStatement> insert = database.prepare("INSERT INTO item (a) VALUES (:a)");
  QVERIFY(insert);

  const DbStatus bound = insert->bind(":missing", QStringLiteral("x"));

  QVERIFY(!bound);
  // The message has to name the parameter, so that a misspelt name can be found from the failure
  // alone.
  QVERIFY2(failureText(bound).contains(QStringLiteral(":missing")), qUtf8Printable(failureText(bound)));
}

void SqliteWrapperTest::shouldRunAStatementAgainWithNewValuesAfterReset() {
  SqliteDatabase database = openWithTable(file());
  DbResult<SqliteStatement> insert = database.prepare("INSERT INTO item (a) VALUES (?)");
  QVERIFY(insert);

  for (const qint64 value : {1, 2}) {
    QVERIFY(insert->bind(1, value));
    QVERIFY(insert->step());
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so without
    // this the bind of 2 in the second round would fail.
    insert->reset();
  }

  DbResult<SqliteStatement> select = database.prepare("SELECT group_concat(a) FROM item");
  QVERIFY(select);
  QCOMPARE(select->step().value(), true);
  QCOMPARE(select->columnText(0), QStringLiteral("1,2"));
}

void SqliteWrapperTest::shouldAnswerSqlitesMessageForAFailure() {
  SqliteDatabase database = openWithTable(file());
  QVERIFY(database.exec("CREATE UNIQUE INDEX one_a ON item (a)"));
  QVERIFY(database.exec("INSERT INTO item (a) VALUES (1)"));

  const DbResult<SqliteStatement> misspelt = database.prepare("SELEC a FROM item");
  QVERIFY(!misspelt);
  QVERIFY2(failureText(misspelt).contains(QStringLiteral("syntax error")), qUtf8Printable(failureText(misspelt)));

  // The statement is valid SQL and prepares without trouble; the unique index is consulted only
  // when it runs, so the failure belongs to step.
  DbResult<SqliteStatement> duplicate = database.prepare("INSERT INTO item (a) VALUES (1)");
  QVERIFY(duplicate);
  const DbResult<bool> stepped = duplicate->step();
  QVERIFY(!stepped);
  QCOMPARE(stepped.error().message, QStringLiteral("UNIQUE constraint failed: item.a"));

  // SQLITE_OPEN_CREATE creates a missing file but not a missing directory, so a path below
  // "absent" cannot be opened.
  const DbResult<SqliteDatabase> missing =
      SqliteDatabase::open(dir_->filePath(QStringLiteral("absent/x.db")), kReadWriteCreate);
  QVERIFY(!missing);
  QCOMPARE(missing.error().message, QStringLiteral("unable to open database file"));
}

void SqliteWrapperTest::shouldKeepOnlyWhatACommittedTransactionWrote_data() {
  QTest::addColumn<bool>("commit");
  QTest::addColumn<qint64>("rowsKept");
  QTest::newRow("committed") << true << qint64(1);
  QTest::newRow("dropped uncommitted") << false << qint64(0);
}

void SqliteWrapperTest::shouldKeepOnlyWhatACommittedTransactionWrote() {
  QFETCH(bool, commit);
  QFETCH(qint64, rowsKept);
  SqliteDatabase database = openWithTable(file());

  {
    // The enclosing block ends the transaction object's life before the rows are counted. In the
    // uncommitted case nothing else ends the transaction, so its destructor has to undo the
    // INSERT.
    DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(database);
    QVERIFY2(transaction, qUtf8Printable(failureText(transaction)));
    QVERIFY(transaction->database().exec("INSERT INTO item (a) VALUES (1)"));
    if (commit) {
      QVERIFY(transaction->commit());
    }
  }

  QCOMPARE(countItems(database), rowsKept);
  // The connection is out of the transaction either way: a new one can begin.
  QVERIFY(SqliteTransaction::begin(database));
}

void SqliteWrapperTest::shouldTakeTheWriteLockWhenATransactionBegins() {
  SqliteDatabase first = openWithTable(file());
  // A separate connection to the same file is needed, because locks are held between connections.
  SqliteDatabase second = openWithTable(file());
  DbResult<SqliteTransaction> writing = SqliteTransaction::begin(first);
  QVERIFY(writing);

  // A deferred BEGIN would succeed here and fail only at the first write.
  const DbResult<SqliteTransaction> waiting = SqliteTransaction::begin(second);

  QVERIFY(!waiting);
  QCOMPARE(waiting.error().message, QStringLiteral("database is locked"));
}
