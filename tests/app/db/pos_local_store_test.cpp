#include "pos_local_store_test.h"

#include <QFile>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "table_row.h"
#include "failure_text.h"

namespace {

using Json = nlohmann::ordered_json;

void insertAll(DatabaseHelper& helper, const QList<TableRow>& rows) {
  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY2(database, qUtf8Printable(failureText(database)));
  for (const TableRow& row : rows) {
    const DbStatus inserted = row.insertInto(*database.value());
    QVERIFY2(inserted, qUtf8Printable(failureText(inserted)));
  }
}

}  // namespace

void PosLocalStoreTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

QString PosLocalStoreTest::file() const {
  return dir_->filePath(QStringLiteral("zelvano_pos.db"));
}

void PosLocalStoreTest::shouldListOnlyTheShopsQueuedRowsInTerminalOrder() {
  DatabaseHelper helper(file());
  insertAll(helper, {TableRow::ledger("third", 3), TableRow::ledger("first", 1),
                     TableRow::ledger("synced", 2, {{"sync_state", "synced"}}),
                     TableRow::ledger("dead", 4, {{"sync_state", "dead"}}),
                     TableRow::ledger("other shop", 1, {{"tenant_id", "shop-2"}}),
                     TableRow::ledger("tenth", 10)});

  const DbResult<std::vector<PosLocalStore::Row>> rows = PosLocalStore(helper).queuedRows(QStringLiteral("shop-1"));

  QVERIFY2(rows, qUtf8Printable(failureText(rows)));
  QStringList ids;
  for (const PosLocalStore::Row& row : rows.value()) {
    ids.append(QString::fromStdString(row["id"].get<std::string>()));
  }
  QCOMPARE(ids, (QStringList{"first", "third", "tenth"}));
}

void PosLocalStoreTest::shouldGiveEveryColumnItsValueWithItsType() {
  DatabaseHelper helper(file());
  insertAll(helper, {TableRow::ledger("sale-1", 7,
                                      {{"shift_uuid", "shift-1"},
                                       {"serial", "S-0042"},
                                       {"gross", 12500},
                                       {"discount", 500},
                                       {"net", 12000},
                                       {"cash", 2000},
                                       {"card", 10000},
                                       {"payload_json", R"({"amount":120.0})"}})});

  const DbResult<std::vector<PosLocalStore::Row>> rows = PosLocalStore(helper).queuedRows(QStringLiteral("shop-1"));

  QVERIFY2(rows, qUtf8Printable(failureText(rows)));
  QCOMPARE(rows->size(), std::size_t(1));
  // In the table's column order, with INTEGER as numbers, TEXT as strings and NULL as null.
  const Json expected = Json::parse(R"({
    "id": "sale-1", "tenant_id": "shop-1", "shift_uuid": "shift-1", "kind": "sale", "ref_sale_id": null,
    "serial": "S-0042", "actor_id": "user-1", "actor_name": "Amina", "gross": 12500, "discount": 500,
    "net": 12000, "cash": 2000, "card": 10000, "bank": 0, "wallet": 0, "other": 0, "reason_code": null,
    "note": null, "terminal_seq": 7, "created_at": "2024-05-01T09:00:00.000",
    "endpoint": "http://127.0.0.1/api/sales", "method": "POST", "payload_json": "{\"amount\":120.0}",
    "idempotency_key": "key-sale-1", "sync_state": "queued", "server_id": null, "synced_at": null
  })");
  QCOMPARE(QString::fromStdString(rows->front().dump(2)), QString::fromStdString(expected.dump(2)));
}

void PosLocalStoreTest::shouldAnswerTheFailureWhenTheDatabaseCannotOpen() {
  const QString blocker = dir_->filePath(QStringLiteral("blocked"));
  QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
  DatabaseHelper helper(blocker + QStringLiteral("/zelvano_pos.db"));

  const DbResult<std::vector<PosLocalStore::Row>> rows = PosLocalStore(helper).queuedRows(QStringLiteral("shop-1"));

  QVERIFY(!rows);
  QVERIFY2(failureText(rows).contains(blocker), qUtf8Printable(failureText(rows)));
}
