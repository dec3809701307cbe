/*
 * Fills, empties and reads the local_ledger table with plain SQL on the connection DatabaseHelper
 * hands out. The writing helpers report trouble through QVERIFY, which by default marks the test
 * failed but returns from the helper alone, so the caller runs on; the reading one answers JSON
 * null instead.
 */
#include "ledger_rows.h"

#include <QtTest>

#include "db/database_helper.h"
#include "shop_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

SqliteDatabase* database() {
  DbResult<SqliteDatabase*> opened = DatabaseHelper::instance().database();
  return opened ? opened.value() : nullptr;
}

// Keeps SQL NULL apart from an empty string. Other values come back as text, so an integer 5 reads
// as "5".
Json columnValue(const SqliteStatement& query, int column) {
  if (query.columnType(column) == SqliteStatement::ColumnType::Null) {
    return nullptr;
  }
  return query.columnText(column).toStdString();
}

}  // namespace

void LedgerRows::clear() {
  SqliteDatabase* db = database();
  QVERIFY(db != nullptr);
  QVERIFY(db->exec("DELETE FROM local_ledger").ok());
}

void LedgerRows::insert(const Row& row) {
  // Shared by all inserts of the process and not reset by clear(), so terminal_seq keeps rising
  // from 1 across tests.
  static qint64 sequence = 0;
  SqliteDatabase* db = database();
  QVERIFY(db != nullptr);
  DbResult<SqliteStatement> insert = db->prepare(
      "INSERT INTO local_ledger (id, tenant_id, kind, actor_id, actor_name, terminal_seq, created_at, endpoint, "
      "method, payload_json, idempotency_key, sync_state) VALUES (:id, :tenant, :kind, 'owner-1', 'Owner', :seq, "
      ":created, :endpoint, 'POST', :payload, :key, :state)");
  QVERIFY(insert.ok());
  QVERIFY(insert->bind(":id", QStringLiteral("row-") + row.key).ok());
  QVERIFY(insert->bind(":tenant", QString::fromLatin1(ShopFixture::kShop)).ok());
  QVERIFY(insert->bind(":kind", row.kind).ok());
  QVERIFY(insert->bind(":seq", ++sequence).ok());
  QVERIFY(insert->bind(":created", row.createdAt).ok());
  QVERIFY(insert->bind(":endpoint", row.endpoint).ok());
  QVERIFY(insert->bind(":payload", row.payloadJson).ok());
  QVERIFY(insert->bind(":key", row.key).ok());
  QVERIFY(insert->bind(":state", row.syncState).ok());
  const DbResult<bool> done = insert->step();
  QVERIFY2(done.ok(), done.ok() ? "" : qPrintable(done.error().message));
}

// Null stands for no database, a failed query or no such row alike; a row that was found gives an
// object, even when its columns are NULL.
Json LedgerRows::syncColumns(const QString& key) {
  SqliteDatabase* db = database();
  if (db == nullptr) {
    return nullptr;
  }
  DbResult<SqliteStatement> query =
      db->prepare("SELECT sync_state, server_id, synced_at FROM local_ledger WHERE idempotency_key = :key");
  if (!query || !query->bind(":key", key)) {
    return nullptr;
  }
  const DbResult<bool> found = query->step();
  if (!found || !found.value()) {
    return nullptr;
  }
  return Json{{"sync_state", columnValue(query.value(), 0)},
              {"server_id", columnValue(query.value(), 1)},
              {"synced_at", columnValue(query.value(), 2)}};
}
