/*
 * Prepares and inspects the till's shift, ledger and counter tables with plain SQL, on the
 * database that DatabaseHelper opens for this process. Reads go through one query helper that
 * turns rows into JSON and aborts the process on a database error. Writes report errors through
 * QtTest checks instead, so they belong inside a running test.
 */
#include "till_ledger.h"

#include <QDateTime>
#include <QtTest>

#include "db/database_helper.h"
#include "db/json_rows.h"
#include "db/sqlite_database.h"
#include "shop_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

SqliteDatabase& database() {
  DbResult<SqliteDatabase*> opened = DatabaseHelper::instance().database();
  // QVERIFY returns without a value, so it cannot be used in a function that returns one; a
  // failure here ends the process instead.
  if (!opened) {
    qFatal("the local database does not open: %s", qPrintable(opened.error().message));
  }
  return *opened.value();
}

// The rows of a query with `text` bound to its one parameter, each as column name to value.
std::vector<Json> query(const std::string& sql, const std::optional<QString>& text = std::nullopt) {
  DbResult<SqliteStatement> statement = database().prepare(sql);
  if (!statement) {
    qFatal("%s", qPrintable(statement.error().message));
  }
  if (text && !statement->bind(1, *text)) {
    qFatal("the parameter does not bind");
  }
  DbResult<std::vector<Json>> rows = JsonRows::read(statement.value());
  if (!rows) {
    qFatal("%s", qPrintable(rows.error().message));
  }
  return std::move(rows.value());
}

// A failed check leaves only this function, so the caller carries on with its next statement while
// the test is already marked as failed.
void run(const std::string& sql) {
  const DbStatus done = database().exec(sql);
  QVERIFY2(done.ok(), done.ok() ? "" : qPrintable(done.error().message));
}

}  // namespace

void TillLedger::clear() {
  run("DELETE FROM local_ledger");
  run("DELETE FROM local_shifts");
  // The counters go along with the rows they numbered; the prefix match takes those of every shop.
  run("DELETE FROM local_meta WHERE key LIKE 'terminal_seq:%'");
}

void TillLedger::addShift(const QString& shiftUuid, const QString& status, const QString& businessDate) {
  // The fifth parameter is used twice, so opened_at and updated_at start out identical.
  DbResult<SqliteStatement> insert = database().prepare(
      "INSERT INTO local_shifts (shift_uuid, tenant_id, terminal_id, status, opened_by_id, opened_by_name, opened_at, "
      "business_date, opening_float, updated_at) VALUES (?1, ?2, ?3, ?4, 'owner-1', 'Owner', ?5, ?6, 50000, ?5)");
  QVERIFY(insert.ok());
  const QString now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
  QVERIFY(insert->bind(1, shiftUuid).ok());
  QVERIFY(insert->bind(2, QString::fromLatin1(ShopFixture::kShop)).ok());
  QVERIFY(insert->bind(3, QString::fromLatin1(ShopFixture::kTerminal)).ok());
  QVERIFY(insert->bind(4, status).ok());
  QVERIFY(insert->bind(5, now).ok());
  QVERIFY(insert->bind(6, businessDate).ok());
  QVERIFY(insert->step().ok());
}

std::vector<Json> TillLedger::rowsOf(const QString& idempotencyKey) {
  return query("SELECT * FROM local_ledger WHERE idempotency_key = ?1 ORDER BY terminal_seq", idempotencyKey);
}

std::vector<Json> TillLedger::allRows() { return query("SELECT * FROM local_ledger ORDER BY terminal_seq"); }

Json TillLedger::shift(const QString& shiftUuid) {
  const std::vector<Json> rows = query("SELECT * FROM local_shifts WHERE shift_uuid = ?1", shiftUuid);
  // An unknown shift gives a JSON null, not an error, so a test can check for absence.
  return rows.empty() ? Json() : rows.front();
}

qint64 TillLedger::lastTerminalSeq() {
  const std::vector<Json> rows =
      query("SELECT value FROM local_meta WHERE key = ?1", DatabaseHelper::terminalSeqKey(ShopFixture::kShop));
  // The counter is stored as text, hence the conversion from a string.
  return rows.empty() ? 0 : std::stoll(rows.front()["value"].get<std::string>());
}

void TillLedger::age(const QString& idempotencyKey, int seconds) {
  DbResult<SqliteStatement> update =
      database().prepare("UPDATE local_ledger SET created_at = ?1 WHERE idempotency_key = ?2");
  QVERIFY(update.ok());
  // Written as local time in the same ISO form with milliseconds that addShift uses; 300 seconds
  // puts the row five minutes back.
  QVERIFY(update->bind(1, QDateTime::currentDateTime().addSecs(-seconds).toString(Qt::ISODateWithMs)).ok());
  QVERIFY(update->bind(2, idempotencyKey).ok());
  QVERIFY(update->step().ok());
}

Json TillLedger::payloadOf(const Json& row) { return Json::parse(row.at("payload_json").get<std::string>()); }
