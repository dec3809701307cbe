/*
 * Tests PosLocalStore on real database files, each case in a fresh folder. Starting rows go
 * straight into the tables through insertAll, while the calls under test get drafts from saleDraft
 * and markerDraft or shift rows from openShiftRow. Results are read either through the store or
 * through cli, which is given nothing but the file's path and so sees what the store has
 * committed. Many cases end by checking what a refused call left behind, since a number, a ledger
 * row and a shift row have to change together or not at all.
 */
#include "pos_local_store_test.h"

#include <QFile>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "db/database_helper.h"
#include "db/ledger_draft.h"
#include "db/pos_local_store.h"
#include "sqlite_cli.h"
#include "table_row.h"
#include "failure_text.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes the rows in the given order past the store's own rules, so a test can start from any
// state the constraints allow. A failed QVERIFY2 returns from this function alone: the test is
// marked as failed, but its caller goes on.
void insertAll(DatabaseHelper& helper, const QList<TableRow>& rows) {
  const DbResult<SqliteDatabase*> database = helper.database();
  QVERIFY2(database, qUtf8Printable(failureText(database)));
  for (const TableRow& row : rows) {
    const DbStatus inserted = row.insertInto(*database.value());
    QVERIFY2(inserted, qUtf8Printable(failureText(inserted)));
  }
}

}  // namespace

// Runs before each test and each data row, so the counters in local_meta start afresh and the
// first number given is 1.
void PosLocalStoreTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

QString PosLocalStoreTest::file() const {
  return dir_->filePath(QStringLiteral("zelvano_pos.db"));
}

void PosLocalStoreTest::shouldListOnlyTheShopsQueuedRowsInTerminalOrder() {
  DatabaseHelper helper(file());
  // Inserted out of order, so the order of the answer must come from the query. Number 10 beside 3
  // shows that numbers are compared: as text, "10" would come before "3". The other shop may use
  // number 1 again, because uniqueness holds per shop.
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
  // Columns not named here keep the defaults of TableRow::ledger; the expected object below spells
  // them out.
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
  // Comparing the printed text makes the order of the columns count, along with the difference
  // between a number and a quoted string. payload_json must stay a string and not come back as a
  // parsed object.
  QCOMPARE(QString::fromStdString(rows->front().dump(2)), QString::fromStdString(expected.dump(2)));
}

void PosLocalStoreTest::shouldAnswerTheFailureWhenTheDatabaseCannotOpen() {
  // A plain file takes the place where the database's folder would have to be, so the path below
  // it cannot be opened.
  const QString blocker = dir_->filePath(QStringLiteral("blocked"));
  // The temporary QFile closes at the end of the statement and leaves an empty file behind.
  QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
  DatabaseHelper helper(blocker + QStringLiteral("/zelvano_pos.db"));

  // The store is built without trouble; the failed opening comes back as the result of the first
  // query.
  const DbResult<std::vector<PosLocalStore::Row>> rows = PosLocalStore(helper).queuedRows(QStringLiteral("shop-1"));

  QVERIFY(!rows);
  QVERIFY2(failureText(rows).contains(blocker), qUtf8Printable(failureText(rows)));
}

namespace {

// A cash sale whose payload says 12.5 while net and cash say 1250, the same amount in hundredths.
// The payload has no terminal_seq yet, as insertLedger puts it in. Without a shift the row belongs
// to none.
LedgerDraft saleDraft(const QString& id, const QString& key, const std::optional<QString>& shift = std::nullopt) {
  LedgerDraft draft;
  draft.id = id;
  draft.tenantId = QStringLiteral("shop-1");
  draft.kind = QStringLiteral("sale");
  draft.actorId = QStringLiteral("user-1");
  draft.actorName = QStringLiteral("Amina");
  draft.endpoint = QStringLiteral("http://127.0.0.1/api/sales");
  draft.method = QStringLiteral("POST");
  draft.payload = Json{{"amount", 12.5}};
  draft.idempotencyKey = key;
  draft.shiftUuid = shift;
  draft.net = 1250;
  draft.cash = 1250;
  return draft;
}

// Holds each column that local_shifts requires except sync_state, which has a default, and
// updated_at, which the store has to fill in. Shop and terminal equal the defaults of
// TableRow::shift, so both kinds of row compete for the same terminal.
Json openShiftRow(const QString& uuid) {
  return Json{{"shift_uuid", uuid.toStdString()}, {"tenant_id", "shop-1"},      {"terminal_id", "till-1"},
              {"status", "open"},                 {"opened_by_id", "user-1"},   {"opened_by_name", "Amina"},
              {"opened_at", "2024-05-01T09:00:00.000"}, {"business_date", "2024-05-01"}, {"opening_float", 50000}};
}

// A ledger row that records a shift event. The money is set back to zero, or the sale it is made
// from would add 1250 to the shift's cash.
LedgerDraft markerDraft(const QString& id, const QString& kind, const QString& key, const QString& shift) {
  LedgerDraft draft = saleDraft(id, key, shift);
  draft.kind = kind;
  draft.endpoint = QStringLiteral("http://127.0.0.1/api/pos/shifts/open");
  draft.net = 0;
  draft.cash = 0;
  return draft;
}

}  // namespace

// Answers with one line per row, so an expected text without a line break also proves that there
// is a single row.
QString PosLocalStoreTest::cli(const QString& sql) const { return SqliteCli::run(file(), sql); }

void PosLocalStoreTest::shouldKeepOneRowForARepeatedIdOrKeyAndUseUpItsNumber() {
  DatabaseHelper helper(file());
  PosLocalStore store(helper);
  // The drafts are not const because insertLedger writes the number it gives into their payload.
  LedgerDraft first = saleDraft(QStringLiteral("txn-1"), QStringLiteral("key-1"));
  LedgerDraft sameKey = saleDraft(QStringLiteral("txn-2"), QStringLiteral("key-1"));
  LedgerDraft sameId = saleDraft(QStringLiteral("txn-1"), QStringLiteral("key-3"));

  // The number returned is also kept in local_meta, under a key that ends in the shop's id.
  QCOMPARE(store.insertLedger(first).value(), qint64(1));
  QCOMPARE(cli(QStringLiteral("SELECT value FROM local_meta WHERE key = 'terminal_seq:shop-1'")), QStringLiteral("1"));
  // A repeated key is no error: the call succeeds and returns 2, although no row is added. The
  // repeated id after it is treated alike and returns 3.
  QCOMPARE(store.insertLedger(sameKey).value(), qint64(2));
  QCOMPARE(store.insertLedger(sameId).value(), qint64(3));

  // The body sent afterwards carries the row's number.
  QCOMPARE(first.payload.dump(), std::string(R"({"amount":12.5,"terminal_seq":1})"));
  // The stored body equals the one in the draft, number included, so what is sent and what is kept
  // cannot differ.
  QCOMPARE(cli(QStringLiteral("SELECT id || ' ' || terminal_seq || ' ' || payload_json FROM local_ledger")),
           QStringLiteral(R"(txn-1 1 {"amount":12.5,"terminal_seq":1})"));
  // The counter stands at 3 with one row in the table. Gaps in the numbers are accepted; giving a
  // number twice is not.
  QCOMPARE(cli(QStringLiteral("SELECT value FROM local_meta WHERE key = 'terminal_seq:shop-1'")), QStringLiteral("3"));
}

// standing is the state of the shift already on the terminal, and refused tells whether a second
// one must be turned away.
void PosLocalStoreTest::shouldRefuseASecondRunningShift_data() {
  QTest::addColumn<QString>("standing");
  QTest::addColumn<bool>("refused");

  QTest::newRow("open") << QStringLiteral("open") << true;
  QTest::newRow("closing") << QStringLiteral("closing") << true;
  QTest::newRow("closed") << QStringLiteral("closed") << false;
}

void PosLocalStoreTest::shouldRefuseASecondRunningShift() {
  QFETCH(QString, standing);
  QFETCH(bool, refused);
  DatabaseHelper helper(file());
  // Placed straight into the table, since a shift that is already closing cannot be had from
  // insertOpenShift alone.
  insertAll(helper, {TableRow::shift(QStringLiteral("shift-a"), {{"status", standing}})});
  LedgerDraft opening = markerDraft(QStringLiteral("shift-b"), QStringLiteral("shift_open"),
                                    QStringLiteral("shift-open-shift-b"), QStringLiteral("shift-b"));

  const DbStatus opened = PosLocalStore(helper).insertOpenShift(opening, openShiftRow(QStringLiteral("shift-b")));

  // A failed status is false, so its negation lines up with refused.
  QCOMPARE(!opened, refused);
  if (refused) {
    // The store answers with its own text here instead of SQLite's message about the unique index.
    QCOMPARE(opened.error().message, QString::fromLatin1(PosLocalStore::kShiftAlreadyOpen));
  }
  // Shift and marker stand or fall together: a refusal leaves one shift and no marker, a success
  // two shifts and one marker. A marker alone would record an opening that never took place.
  QCOMPARE(cli(QStringLiteral("SELECT count(*) FROM local_shifts")), refused ? QStringLiteral("1") : QStringLiteral("2"));
  QCOMPARE(cli(QStringLiteral("SELECT count(*) FROM local_ledger WHERE kind = 'shift_open'")),
           refused ? QStringLiteral("0") : QStringLiteral("1"));
}

void PosLocalStoreTest::shouldCloseOnlyARunningShift() {
  DatabaseHelper helper(file());
  PosLocalStore store(helper);
  insertAll(helper, {TableRow::shift(QStringLiteral("shift-a"))});
  int drafts = 0;
  // The id and the key contain the Z number, so the store must choose the number first and then
  // ask for the draft: number 1 gives close-shift-a-1. The counter shows how often it asked.
  const PosLocalStore::CloseDraftFor closeRow = [&drafts](qint64 zSeq) {
    ++drafts;
    return markerDraft(QStringLiteral("close-shift-a-%1").arg(zSeq), QStringLiteral("shift_close"),
                       QStringLiteral("shift-close-shift-a-%1").arg(zSeq), QStringLiteral("shift-a"));
  };
  // These values go into the shift's row; status and Z number are not among them, because the
  // store sets those.
  const Json fields = {{"closed_by_id", "user-1"}, {"counted_cash", 51000}, {"variance", 1000}};

  QCOMPARE(store.closeShiftLocally(closeRow, QStringLiteral("shift-a"), QStringLiteral("shop-1"), fields).value(),
           qint64(1));
  // The same call again, now on a closed shift.
  const DbResult<qint64> again =
      store.closeShiftLocally(closeRow, QStringLiteral("shift-a"), QStringLiteral("shop-1"), fields);

  QVERIFY(!again);
  QCOMPARE(again.error().message, QString::fromLatin1(PosLocalStore::kShiftNotOpen));
  // Still one: the refusal came before a second draft was asked for.
  QCOMPARE(drafts, 1);
  // The shift must keep the values of the first close.
  QCOMPARE(cli(QStringLiteral("SELECT status || ' ' || z_seq || ' ' || counted_cash || ' ' || variance FROM local_shifts")),
           QStringLiteral("closed 1 51000 1000"));
  // The refused close used up no Z number, unlike a repeated ledger entry, which does use up its
  // terminal number.
  QCOMPARE(cli(QStringLiteral("SELECT value FROM local_meta WHERE key = 'last_z_seq:shop-1'")), QStringLiteral("1"));
  QCOMPARE(cli(QStringLiteral("SELECT group_concat(id) FROM local_ledger")), QStringLiteral("close-shift-a-1"));
}

// synced chooses between markSynced and markDead, and after holds the expected state, server id
// and whether a time was set.
void PosLocalStoreTest::shouldMoveRowsBetweenSyncStates_data() {
  QTest::addColumn<QString>("state");
  QTest::addColumn<QVariant>("serverId");
  QTest::addColumn<bool>("synced");
  QTest::addColumn<QString>("after");

  QTest::newRow("queued, dead") << QStringLiteral("queued") << QVariant() << false
                                << QStringLiteral("dead old-id no time");
  // The call succeeds but changes nothing: a row the server already has must not be given up.
  QTest::newRow("synced never dies") << QStringLiteral("synced") << QVariant() << false
                                     << QStringLiteral("synced old-id no time");
  // A late answer from the server counts for more than the earlier verdict, and its id replaces
  // the old one.
  QTest::newRow("dead revives") << QStringLiteral("dead") << QVariant(QStringLiteral("new-id")) << true
                                << QStringLiteral("synced new-id time");
  QTest::newRow("no id keeps the earlier one") << QStringLiteral("queued") << QVariant() << true
                                               << QStringLiteral("synced old-id time");
}

void PosLocalStoreTest::shouldMoveRowsBetweenSyncStates() {
  QFETCH(QString, state);
  QFETCH(QVariant, serverId);
  QFETCH(bool, synced);
  QFETCH(QString, after);
  DatabaseHelper helper(file());
  // The default key is "key-" followed by the id, so key-sale-1 picks the first row. The second is
  // there to show that no other row is touched.
  insertAll(helper, {TableRow::ledger(QStringLiteral("sale-1"), 1, {{"sync_state", state}, {"server_id", "old-id"}}),
                     TableRow::ledger(QStringLiteral("sale-2"), 2)});
  PosLocalStore store(helper);

  // A null serverId becomes an empty optional, which tells markSynced to keep the stored id
  // instead of clearing it.
  const DbStatus marked =
      synced ? store.markSynced(QStringLiteral("key-sale-1"),
                                serverId.isNull() ? std::nullopt : std::optional(serverId.toString()))
             : store.markDead(QStringLiteral("key-sale-1"));

  QVERIFY2(marked, qUtf8Printable(failureText(marked)));
  // Joining with NULL gives NULL in SQL, so the starting row needs a server_id. A missing
  // synced_at matches no pattern and gives "no time".
  QCOMPARE(cli(QStringLiteral("SELECT sync_state || ' ' || server_id || ' ' || "
                              "iif(synced_at GLOB '[0-9][0-9][0-9][0-9]-*T*', 'time', 'no time') FROM local_ledger "
                              "WHERE id = 'sale-1'")),
           after);
  QCOMPARE(cli(QStringLiteral("SELECT sync_state FROM local_ledger WHERE id = 'sale-2'")), QStringLiteral("queued"));
}

// found is the id of the expected row, or empty when no row may be taken for a sale.
void PosLocalStoreTest::shouldFindOnlyTheSaleTheServerKnowsByAnId_data() {
  QTest::addColumn<QList<TableRow>>("rows");
  QTest::addColumn<QString>("found");

  const QString repairs = QStringLiteral("http://127.0.0.1/api/repairing");
  const QString movements = QStringLiteral("http://127.0.0.1/api/pos/shifts/cash-movement");
  // This row and the expense carry the same server id 42 as the sale and have lower terminal
  // numbers, so a search by id alone could come upon them first.
  const TableRow repairAdvance = TableRow::ledger(
      QStringLiteral("repair-adv-k"), 1, {{"kind", "advance"}, {"server_id", "42"}, {"endpoint", repairs}});
  const TableRow pettyExpense = TableRow::ledger(
      QStringLiteral("movement-1"), 2, {{"kind", "expense"}, {"server_id", "42"}, {"endpoint", movements}});
  // Keeps the default endpoint, which ends in /api/sales; that is what sets it apart from the two
  // above.
  const TableRow sale = TableRow::ledger(QStringLiteral("sale-42"), 5, {{"server_id", "42"}});
  QTest::newRow("the sale beside a repair advance and an expense of the same id")
      << QList<TableRow>{repairAdvance, pettyExpense, sale} << QStringLiteral("sale-42");
  QTest::newRow("a repair advance alone is no sale") << QList<TableRow>{repairAdvance, pettyExpense} << QString();
  // An advance does count when it went to the sales endpoint, and a slash at the end of the
  // address makes no difference.
  QTest::newRow("final slash") << QList<TableRow>{TableRow::ledger(
                                      QStringLiteral("adv-1"), 1,
                                      {{"kind", "advance"}, {"server_id", "42"},
                                       {"endpoint", "http://127.0.0.1/api/sales/"}})}
                               << QStringLiteral("adv-1");
  // All three keep the sales endpoint, so here the kind has to rule them out.
  QTest::newRow("void, pay-in and shift rows") << QList<TableRow>{
      TableRow::ledger(QStringLiteral("void-1"), 1, {{"kind", "void"}, {"server_id", "42"}}),
      TableRow::ledger(QStringLiteral("pay-1"), 2, {{"kind", "pay_in"}, {"server_id", "42"}}),
      TableRow::ledger(QStringLiteral("open-1"), 3, {{"kind", "shift_open"}, {"server_id", "42"}})} << QString();
}

void PosLocalStoreTest::shouldFindOnlyTheSaleTheServerKnowsByAnId() {
  QFETCH(QList<TableRow>, rows);
  QFETCH(QString, found);
  DatabaseHelper helper(file());
  insertAll(helper, rows);

  // There are three outcomes: a failure, a success without a row, and a success with one. Finding
  // nothing is not a failure.
  const DbResult<std::optional<PosLocalStore::Row>> row = PosLocalStore(helper).ledgerByServerId(QStringLiteral("42"));

  QVERIFY2(row, qUtf8Printable(failureText(row)));
  QCOMPARE(row.value() ? QString::fromStdString((*row.value())["id"].get<std::string>()) : QString(), found);
}

void PosLocalStoreTest::shouldLeaveDeadRowsOutOfTheShift() {
  DatabaseHelper helper(file());
  // Inserted with numbers 3, 2 and 1, so the answer must be sorted to begin with "a". A synced row
  // still belongs to the shift; a dead one does not. The eight amounts of "a" all differ, so two
  // swapped columns would show, and they add up: 1100 - 100 = 1000 = 400 + 300 + 200 + 60 + 40.
  insertAll(helper, {TableRow::ledger(QStringLiteral("b"), 3, {{"shift_uuid", "shift-a"}, {"sync_state", "synced"}}),
                     TableRow::ledger(QStringLiteral("dead"), 2, {{"shift_uuid", "shift-a"}, {"sync_state", "dead"}}),
                     TableRow::ledger(QStringLiteral("a"), 1,
                                      {{"shift_uuid", "shift-a"}, {"gross", 1100}, {"discount", 100}, {"net", 1000},
                                       {"cash", 400}, {"card", 300}, {"bank", 200}, {"wallet", 60}, {"other", 40}}),
                     TableRow::ledger(QStringLiteral("other"), 4, {{"shift_uuid", "shift-b"}})});
  PosLocalStore store(helper);

  const DbResult<std::vector<PosLocalStore::Row>> rows = store.ledgerForShift(QStringLiteral("shift-a"));

  QVERIFY2(rows, qUtf8Printable(failureText(rows)));
  QStringList ids;
  for (const PosLocalStore::Row& row : rows.value()) {
    ids.append(QString::fromStdString(row["id"].get<std::string>()));
  }
  QCOMPARE(ids, (QStringList{"a", "b"}));
  // Counts the shop's queued rows across its shifts: "a" and "other". The synced and the dead row
  // are left out.
  QCOMPARE(store.pendingCount(QStringLiteral("shop-1")).value(), qint64(2));
  // The totals' read: the same rows in the same order, each column in its own field.
  const DbResult<std::vector<LedgerTotalsRow>> totals = store.totalsRowsForShift(QStringLiteral("shift-a"));
  QVERIFY2(totals, qUtf8Printable(failureText(totals)));
  QCOMPARE(int(totals->size()), 2);
  // Rows are paired by position, which works because both reads must give the same order.
  for (std::size_t at = 0; at < totals->size(); ++at) {
    const LedgerTotalsRow& read = totals.value()[at];
    const Json& whole = rows.value()[at];
    const Json amounts = Json::array({read.gross, read.discount, read.net, read.cash, read.card, read.bank,
                                      read.wallet, read.other});
    Json stored = Json::array();
    // The names must stand in the same order as the fields gathered in amounts.
    for (const char* column : {"gross", "discount", "net", "cash", "card", "bank", "wallet", "other"}) {
      stored.push_back(whole[column]);
    }
    QCOMPARE(amounts, stored);
    QCOMPARE(Json::array({read.kind, read.actorId, read.actorName}),
             Json::array({whole["kind"], whole["actor_id"], whole["actor_name"]}));
  }
  // A fixed number, in case both reads should go wrong in the same way and still agree.
  QCOMPARE(totals->front().wallet, qint64(60));
}

void PosLocalStoreTest::shouldTakeOnlyShiftColumnsAndBindEveryValue() {
  DatabaseHelper helper(file());
  insertAll(helper, {TableRow::shift(QStringLiteral("shift-a"))});
  PosLocalStore store(helper);
  // Would end the quoted text and drop a table if it were pasted into the statement.
  const QString hostile = QStringLiteral("x'; DROP TABLE local_ledger; --");

  // SQL cannot bind a column name as a parameter, so the names have to be checked against the
  // known columns before they go into the statement. This one would close the shift and comment
  // out the rest.
  const DbStatus unknownColumn = store.updateShift(QStringLiteral("shift-a"), Json{{"status = 'closed' --", 1}});
  // Money columns hold whole numbers, so a fraction is refused and not rounded.
  const DbStatus fraction = store.updateShift(QStringLiteral("shift-a"), Json{{"counted_cash", 12.5}});
  // The nested object is stored as JSON text, while the hostile note is bound and kept letter for
  // letter.
  const DbStatus noted = store.updateShift(
      QStringLiteral("shift-a"), Json{{"variance_note", hostile.toStdString()}, {"z_snapshot", {{"bills", 2}}}});

  QVERIFY(!unknownColumn);
  QVERIFY(!fraction);
  QVERIFY2(noted, qUtf8Printable(failureText(noted)));
  // The status still reads open, so the refused column name had no effect.
  QCOMPARE(cli(QStringLiteral("SELECT status || ' ' || variance_note || ' ' || z_snapshot FROM local_shifts")),
           QStringLiteral("open ") + hostile + QStringLiteral(R"( {"bills":2})"));
  QCOMPARE(cli(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'local_ledger'")), QStringLiteral("1"));
}

void PosLocalStoreTest::shouldSupersedeTheOtherRunningShiftWhenAdopting() {
  DatabaseHelper helper(file());
  // "local" runs on the terminal the server's shift is for, and "closed-5" holds Z number 5 for
  // the clash further down.
  insertAll(helper, {TableRow::shift(QStringLiteral("local"), {{"variance_note", "kept"}}),
                     TableRow::shift(QStringLiteral("closed-5"), {{"status", "closed"}, {"z_seq", 5}})});
  PosLocalStore store(helper);
  Json server = openShiftRow(QStringLiteral("server"));
  server["shift_number"] = 17;

  // A terminal can have one running shift, so "local" has to make way first: it ends up closed,
  // with superseded as its remote state.
  QVERIFY(store.adoptServerShift(server));
  // The same shift comes again, with a server_id in place of the shift number, to show whether old
  // values linger.
  server.erase("shift_number");
  server["server_id"] = 9;
  QVERIFY(store.adoptServerShift(server));
  Json clash = openShiftRow(QStringLiteral("clash"));
  clash["status"] = "closed";
  clash["z_seq"] = 5;
  // Another shift already holds Z number 5. Replacing on any conflict would delete "closed-5" to
  // make room; the call has to fail and leave that row standing.
  const DbStatus clashing = store.adoptServerShift(clash);

  QVERIFY(!clashing);
  // Replaced whole: the shift number the second row lacks is gone.
  QCOMPARE(cli(QStringLiteral("SELECT shift_uuid || ' ' || status || ' ' || ifnull(remote_state, '-') || ' ' || "
                              "ifnull(shift_number, '-') || ' ' || ifnull(server_id, '-') FROM local_shifts ORDER BY "
                              "shift_uuid")),
           QStringLiteral("closed-5 closed - - -\nlocal closed superseded - -\nserver open - - 9"));
}

// The backend lists a shift open until the close kept for a replay reaches it: taking its
// word would reopen a shift closed here, with its Z number and count.
void PosLocalStoreTest::shouldNeverAdoptAShiftClosedHere() {
  DatabaseHelper helper(file());
  // "running" is on the terminal the server's row names, so an adoption would supersede it.
  insertAll(helper, {TableRow::shift(QStringLiteral("closed-here"), {{"status", "closed"}, {"z_seq", 5}, {"counted_cash", 700}}),
                     TableRow::shift(QStringLiteral("running"), {{"terminal_id", "till-1"}})});
  PosLocalStore store(helper);
  Json server = openShiftRow(QStringLiteral("closed-here"));
  server["sync_state"] = "synced";

  // The server's row says open for a shift that is closed in this file.
  const DbStatus adopted = store.adoptServerShift(server);

  QVERIFY(!adopted);
  QCOMPARE(adopted.error().message, QString::fromLatin1(PosLocalStore::kShiftClosedHere));
  // Neither row has changed. The refusal must leave "running" alone as well, or the terminal would
  // lose its current shift to one that was never adopted.
  QCOMPARE(cli(QStringLiteral("SELECT shift_uuid || ' ' || status || ' ' || ifnull(z_seq, '-') || ' ' || "
                              "ifnull(counted_cash, '-') || ' ' || ifnull(remote_state, '-') FROM local_shifts ORDER BY "
                              "shift_uuid")),
           QStringLiteral("closed-here closed 5 700 -\nrunning open - - -"));
}

void PosLocalStoreTest::shouldTakeTheServersZNumberUnlessAnotherShiftHoldsIt() {
  DatabaseHelper helper(file());
  // Number 42 stands twice for "a", in its column and within the stored snapshot. "b" holds 57.
  insertAll(helper, {TableRow::shift(QStringLiteral("a"), {{"status", "closed"}, {"z_seq", 42},
                                                           {"z_snapshot", R"({"header":{"z_seq":42,"shop":"S"}})"}}),
                     TableRow::shift(QStringLiteral("b"), {{"status", "closed"}, {"z_seq", 57}})});
  PosLocalStore store(helper);

  // A number held by another shift is an ordinary answer, a success with the value false. 58 is
  // free, so the second call answers true.
  const DbResult<bool> held = store.takeServerZSeq(QStringLiteral("a"), 57);
  const DbResult<bool> taken = store.takeServerZSeq(QStringLiteral("a"), 58);

  QVERIFY(held && !held.value());
  QVERIFY(taken && taken.value());
  // The snapshot's number moves to 58 together with the column, so the two keep agreeing, and the
  // other header fields stay as they were.
  QCOMPARE(cli(QStringLiteral("SELECT shift_uuid || ' ' || z_seq || ' ' || ifnull(z_snapshot, '-') FROM local_shifts "
                              "ORDER BY shift_uuid")),
           QStringLiteral(R"(a 58 {"header":{"z_seq":58,"shop":"S"}})") + QStringLiteral("\nb 57 -"));
}

void PosLocalStoreTest::shouldCacheTheBootstrapOrUndoItWhole() {
  DatabaseHelper helper(file());
  PosLocalStore store(helper);
  // Entries with gaps: the id 7 is a number and has no name, role or policy, and the text between
  // the two maps is not a staff member at all.
  const Json first = Json::parse(R"({"settings": {"blind_close_default": true}, "staff": [
      {"staff_id": 7}, "not a map", {"staff_id": "s-2", "name": "Bilal", "role": "manager", "policy": {"is_approver": 1}}]})");
  // The repeated s-3 breaks the primary key of local_staff, so this answer fails partway through.
  const Json repeated = Json::parse(R"({"settings": {"blind_close_default": false},
      "staff": [{"staff_id": "s-3"}, {"staff_id": "s-3"}]})");

  QVERIFY(store.cacheBootstrap(QStringLiteral("shop-1"), first));
  QVERIFY(!store.cacheBootstrap(QStringLiteral("shop-1"), repeated));
  // The setting is still true: the failed call's false was undone together with its staff.
  QCOMPARE(cli(QStringLiteral("SELECT settings_json FROM local_settings")), QStringLiteral(R"({"blind_close_default":true})"));
  // An answer without a staff list replaces the settings and leaves the cached staff in place.
  QVERIFY(store.cacheBootstrap(QStringLiteral("shop-1"), Json{{"settings", {{"denominations", {500}}}}}));

  // The gaps have been filled: the id became the text "7", the name is empty, the role is staff
  // and the policy an empty object. The entry that was no map is skipped.
  QCOMPARE(cli(QStringLiteral("SELECT staff_id || '|' || name || '|' || role || '|' || policy_json FROM local_staff "
                              "ORDER BY name")),
           QStringLiteral("7||staff|{}\ns-2|Bilal|manager|{\"is_approver\":1}"));
  const DbResult<std::vector<PosLocalStore::Row>> staff = store.cachedStaff(QStringLiteral("shop-1"));
  QVERIFY2(staff, qUtf8Printable(failureText(staff)));
  // policy_json comes back as a parsed object under the name policy, not as text.
  QCOMPARE(Json(staff.value()).dump(),
           std::string(R"([{"staff_id":"7","name":"","role":"staff","policy":{}},)"
                       R"({"staff_id":"s-2","name":"Bilal","role":"manager","policy":{"is_approver":1}}])"));
  // The settings are replaced whole, so blind_close_default is gone.
  QCOMPARE(store.cachedSettings(QStringLiteral("shop-1")).value()->dump(), std::string(R"({"denominations":[500]})"));
  // A shop with nothing cached gives a success holding an empty optional, not a failure.
  QVERIFY(!store.cachedSettings(QStringLiteral("shop-2")).value());
}
