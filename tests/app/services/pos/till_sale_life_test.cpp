#include <chrono>
#include <memory>
#include <vector>

#include <QDate>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "db/database_helper.h"
#include "db/ledger_draft.h"
#include "db/pos_local_store.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/http/session_token.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/sync/sync_service.h"
#include "shop_fixture.h"
#include "test_entries.h"
#include "till_ledger.h"
#include "injected_answers.h"
#include "backend_paths.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Kind = WriteOutcome::Kind;

// Held requests are not lost ones: the till's client waits far longer than any hold,
// however busy the machine. Only the rows about a client that gives up use the quick one.
const ApiService::TimeLimits kPatientLimits{30s, 60s};
const ApiService::TimeLimits kQuickLimits{1500ms, 3000ms};
const QString kShift = QStringLiteral("shift-morning");
const QString kBusinessDate = QStringLiteral("2026-03-14");

// A card sale of 150.00 after 20.00 off 170.00.
Json cardSale(const QString& serial) {
  return Json{{"user_id", ShopFixture::kShop}, {"name", "Walk-in"},       {"serial", serial.toStdString()},
              {"amount", 150},                {"gross_amount", "170.00"}, {"discount", 20},
              {"payment_method", "Card"},     {"remarks", "frame and lenses"}};
}

// The fields the till adds to a sale, in the order it adds them.
const QStringList kSaleStamps{"actor_id",         "actor_name",    "actor_role",    "terminal_id",
                              "client_txn_id",    "txn_kind",      "client_created_at", "business_date",
                              "tz_offset_min",    "shift_uuid",    "terminal_seq"};

// The fields the till adds to an order or a repair job while a shift is open.
const QStringList kOrderStamps{"actor_id", "actor_name", "actor_role", "terminal_id", "shift_uuid"};



}  // namespace

// A sale saved at the till from the moment it is saved until the backend holds it once:
// its ledger row is written before the request leaves, and whatever becomes of the
// request (accepted, refused, postponed, answered without the till hearing it, saved
// without a network) the row ends where the sale does, and no sale is lost or doubled.
// Also what the till's write hook does to orders, repair jobs, sale updates and
// deletions.
class TillSaleLifeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    api_ = std::make_unique<ApiService>(kPatientLimits);
  }
  void init() {
    fixture_->reset();
    fixture_->signIn();
    PosWriteInterceptor::install();
    TillLedger::clear();
    TillLedger::addShift(kShift, QStringLiteral("open"), kBusinessDate);
  }
  void cleanupTestCase() {
    api_.reset();
    fixture_.reset();
  }

  // Held by the backend, the request has left: its row must be there already, with the
  // next sequence number and the very body the backend was sent.
  void shouldMirrorASaleBeforeItLeaves() {
    const Json earlier = saveSale(QStringLiteral("S-1"));
    fixture_->backend.inject({{"path", "/api/sales"}, {"delay_ms", 1000}, {"times", 1}});

    QCoro::Task<WriteOutcome> saving =
        SyncService::queueRequest(cardSale(QStringLiteral("S-2")), kSales, QStringLiteral("POST"), *api_);
    QTRY_COMPARE(int(fixture_->requestsTo("POST", kSales).size()), 2);

    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), 2);
    const Json& row = rows[1];
    QCOMPARE(row["sync_state"], Json("queued"));
    QCOMPARE(row["terminal_seq"], Json(earlier["terminal_seq"].get<qint64>() + 1));
    const Json sent = Json::parse(fixture_->requestsTo("POST", kSales).at(1)["body"].get<std::string>());
    QCOMPARE(TillLedger::payloadOf(row), sent);
    QCOMPARE(sent["terminal_seq"], row["terminal_seq"]);

    const WriteOutcome outcome = QCoro::waitFor(std::move(saving));
    QCOMPARE(outcome.kind, Kind::Sent);
    QCOMPARE(TillLedger::rowsOf(jsonText(row["idempotency_key"]))[0]["sync_state"], Json("synced"));
  }

  // The stamps, in their order after the sale's own fields, and the row's money in minor
  // units.
  void shouldStampAndMirrorASaleInMinorUnits() {
    const Json row = saveSale(QStringLiteral("S-7"));

    const Json sent = TillLedger::payloadOf(row);
    QCOMPARE(keysOf(sent), keysOf(cardSale(QString())) + kSaleStamps);
    QCOMPARE(sent["actor_id"], Json(ShopFixture::kUser));
    QCOMPARE(sent["actor_role"], Json("owner"));
    QCOMPARE(sent["terminal_id"], Json(ShopFixture::kTerminal));
    QCOMPARE(sent["txn_kind"], Json("sale"));
    QCOMPARE(sent["business_date"], Json(kBusinessDate.toStdString()));
    QCOMPARE(sent["shift_uuid"], Json(kShift.toStdString()));
    QCOMPARE(sent["tz_offset_min"], Json(PosWriteInterceptor::utcOffsetMinutes()));
    QCOMPARE(row["id"], sent["client_txn_id"]);
    QCOMPARE(row["kind"], Json("sale"));
    QCOMPARE(row["shift_uuid"], Json(kShift.toStdString()));
    QCOMPARE(row["serial"], Json("S-7"));
    QCOMPARE(row["endpoint"], Json(kSales.toStdString()));
    QCOMPARE(row["gross"], Json(17000));
    QCOMPARE(row["discount"], Json(2000));
    QCOMPARE(row["net"], Json(15000));
    QCOMPARE(row["card"], Json(15000));
    QCOMPARE(row["cash"], Json(0));
  }

  // How the ledger row reads each kind of body the sales collection takes.
  void shouldMirrorEachKindOfSaleBody_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<Json>("expectedRow");
    const Json shop{{"user_id", ShopFixture::kShop}};
    QTest::newRow("expense paid from the drawer")
        << Json{{"type", "expense"}, {"amount", 300}, {"gross_amount", 300}, {"discount", 5}}
        << Json{{"kind", "expense"}, {"gross", 0}, {"discount", 0}, {"net", 0}, {"cash", -30000}, {"card", 0}};
    QTest::newRow("advance by its remarks")
        << Json{{"amount", "99.99"}, {"subtotal", 400}, {"remarks", "Frame | ADV_PAID: 99.99"}, {"payment_method", "wallet"}}
        << Json{{"kind", "advance"}, {"gross", 0}, {"net", 9999}, {"wallet", 9999}, {"cash", 0}};
    QTest::newRow("split over two tenders")
        << Json{{"amount", 150},
                {"subtotal", "150"},
                {"payments", Json::array({Json{{"tender", "card"}, {"amount", "100"}},
                                          Json{{"tender", "Cash"}, {"amount", 50}}, "not a payment"})}}
        << Json{{"kind", "sale"}, {"gross", 15000}, {"net", 15000}, {"card", 10000}, {"other", 5000}, {"cash", 0}};
    QTest::newRow("the till's own transaction id, a number")
        << Json{{"amount", 10}, {"client_txn_id", 42}} << Json{{"kind", "sale"}, {"id", "42"}, {"cash", 1000}};
  }
  void shouldMirrorEachKindOfSaleBody() {
    QFETCH(Json, body);
    QFETCH(Json, expectedRow);
    const QString key = QStringLiteral("key-kind");

    const Json sent = QCoro::waitFor(PosWriteInterceptor::beforeWrite(QStringLiteral("POST"), kSales, body, key));

    const std::vector<Json> rows = TillLedger::rowsOf(key);
    QCOMPARE(int(rows.size()), 1);
    for (const auto& [column, value] : expectedRow.items()) {
      QVERIFY2(rows[0][column] == value, qPrintable(QString::fromStdString(column + ": " + rows[0][column].dump())));
    }
    if (body.contains("client_txn_id")) {
      QCOMPARE(sent["client_txn_id"], body["client_txn_id"]);
    }
    QCOMPARE(TillLedger::payloadOf(rows[0]), sent);
  }

  // Made while no shift runs, a sale belongs to today and to no shift, and its deletion
  // takes nothing out of any drawer.
  void shouldMirrorASaleWithoutAShift() {
    QVERIFY(PosLocalStore(DatabaseHelper::instance()).updateShift(kShift, Json{{"status", "closed"}}));
    const Json sale = saveSale(QStringLiteral("S-10"));

    const Json sent = TillLedger::payloadOf(sale);
    QVERIFY(!sent.contains("shift_uuid"));
    QCOMPARE(sent["business_date"], Json(PosWriteInterceptor::localDate().toStdString()));
    QCOMPARE(sale["shift_uuid"], Json());
    QVERIFY(QCoro::waitFor(api_->remove(ApiUrl::item(kSales, jsonText(sale["server_id"])))).ok());
    QCOMPARE(int(TillLedger::allRows().size()), 1);
  }

  // The backend confirmed a shift's open or close: its rows and the shift itself are
  // synced. A refusal leaves the shift waiting.
  void shouldMarkAShiftSyncedWhenItsOpenOrCloseArrives_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("synced");
    QTest::addColumn<QString>("expectedShiftState");
    QTest::newRow("open arrived") << "shift-open-" << true << "synced";
    QTest::newRow("close arrived") << "shift-close-" << true << "synced";
    QTest::newRow("open refused") << "shift-open-" << false << "queued";
    QTest::newRow("a movement arrived") << "cash-" << true << "queued";
  }
  void shouldMarkAShiftSyncedWhenItsOpenOrCloseArrives() {
    QFETCH(QString, prefix);
    QFETCH(bool, synced);
    QFETCH(QString, expectedShiftState);
    const QString key = prefix + kShift;
    LedgerDraft marker;
    marker.id = key;
    marker.tenantId = QString::fromLatin1(ShopFixture::kShop);
    marker.kind = QStringLiteral("shift_open");
    marker.actorId = QString::fromLatin1(ShopFixture::kUser);
    marker.actorName = QStringLiteral("Owner");
    marker.endpoint = QStringLiteral("/api/pos/shifts/open");
    marker.method = QStringLiteral("POST");
    marker.idempotencyKey = key;
    marker.shiftUuid = kShift;
    QVERIFY(PosLocalStore(DatabaseHelper::instance()).insertLedger(marker));
    QCOMPARE(TillLedger::shift(kShift)["sync_state"], Json("queued"));

    SyncService::notify(key, Json{{"success", true}, {"shift", {{"shift_uuid", kShift.toStdString()}}}}, synced);

    QCOMPARE(TillLedger::shift(kShift)["sync_state"], Json(expectedShiftState.toStdString()));
    const Json row = TillLedger::rowsOf(key).at(0);
    QCOMPARE(row["sync_state"], Json(synced ? "synced" : "dead"));
    if (synced) {
      QCOMPARE(row["server_id"], Json(kShift.toStdString()));
    }
  }

  // Each way a live sale can end, and the replay after those that left it in the outbox.
  void shouldSettleTheSaleAsItsWriteEnds_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<bool>("signInExpired");
    QTest::addColumn<Kind>("expectedKind");
    QTest::addColumn<QString>("stateWhileKept");
    QTest::addColumn<int>("salesInTheEnd");
    QTest::newRow("accepted") << Json() << false << Kind::Sent << QString() << 1;
    QTest::newRow("refused for good") << Json{{"status", 422}, {"body", kRefusal}} << false << Kind::Refused
                                      << QString() << 0;
    QTest::newRow("503") << Json{{"status", 503}} << false << Kind::Kept << "queued" << 1;
    // Twice: the network stack sends a request again once when its connection was dropped.
    QTest::newRow("dropped") << Json{{"drop", true}, {"times", 2}} << false << Kind::Kept << "queued" << 1;
    // The client gives up; the backend still makes the sale, and answers the replay with it.
    QTest::newRow("5 s delay") << Json{{"delay_ms", 5000}} << false << Kind::Kept << "queued" << 1;
    // The write hook has marked the row dead by the time the write is kept; the replay
    // must still send the stamped body, and the row comes back as synced.
    QTest::newRow("sign-in expired") << Json() << true << Kind::Kept << "dead" << 1;
  }
  void shouldSettleTheSaleAsItsWriteEnds() {
    QFETCH(Json, fault);
    QFETCH(bool, signInExpired);
    QFETCH(Kind, expectedKind);
    QFETCH(QString, stateWhileKept);
    QFETCH(int, salesInTheEnd);
    if (!fault.is_null()) {
      fault["path"] = "/api/sales";
      if (!fault.contains("times")) {
        fault["times"] = 1;
      }
      fixture_->backend.inject(fault);
    }
    if (signInExpired) {
      SessionToken::set(fixture_->revokedToken());
    }

    ApiService givingUp(kQuickLimits);
    ApiService& api = fault.contains("delay_ms") ? givingUp : *api_;
    const WriteOutcome outcome = QCoro::waitFor(
        SyncService::queueRequest(cardSale(QStringLiteral("S-9")), kSales, QStringLiteral("POST"), api));
    SessionToken::set(fixture_->token());

    QCOMPARE(outcome.kind, expectedKind);
    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), 1);
    const QString key = jsonText(rows[0]["idempotency_key"]);
    const std::vector<Json> outbox = ShopFixture::outbox();
    if (expectedKind == Kind::Kept) {
      QCOMPARE(rows[0]["sync_state"], Json(stateWhileKept.toStdString()));
      QCOMPARE(int(outbox.size()), 1);
      QCOMPARE(outbox[0]["idempotencyKey"], Json(key.toStdString()));
      QCOMPARE(outbox[0]["body"], TillLedger::payloadOf(rows[0]));
      // Whatever the backend is still doing with the first attempt is over before the replay.
      QTRY_COMPARE(int(storedSales().size()), fault.contains("delay_ms") ? 1 : 0);
      QCOMPARE(replayUntilEmpty(), 1);
    } else {
      QCOMPARE(int(outbox.size()), 0);
    }

    const Json sales = storedSales();
    QCOMPARE(int(sales.size()), salesInTheEnd);
    const Json settled = TillLedger::rowsOf(key).at(0);
    QCOMPARE(settled["sync_state"], Json(salesInTheEnd == 1 ? "synced" : "dead"));
    if (salesInTheEnd == 1) {
      QCOMPARE(settled["server_id"], sales[0]["_id"]);
      QCOMPARE(sales[0]["client_txn_id"], settled["id"]);
    }
    for (const Json& request : fixture_->requestsTo("POST", kSales)) {
      // The backend turns an expired sign-in away before it reads the body.
      if (!request["body"].get<std::string>().empty()) {
        QCOMPARE(Json::parse(request["body"].get<std::string>()), TillLedger::payloadOf(settled));
      }
      QCOMPARE(request["headers"].value("idempotency-key", Json()), Json(key.toStdString()));
    }
  }

  // The backend made the sale and answered, but the till never heard it (it stopped at
  // that moment): the reconciliation sends the row's body again under its key, and the
  // backend answers with the sale it made the first time.
  void shouldSettleASaleAnsweredButNeverMarked() {
    const QString key = QStringLiteral("key-answered-unheard");
    const Json stamped = QCoro::waitFor(
        PosWriteInterceptor::beforeWrite(QStringLiteral("POST"), kSales, cardSale(QStringLiteral("S-3")), key));
    HttpTestClient client;
    const HttpReply first = client.send("POST", fixture_->backend.url(kSales), QByteArray::fromStdString(stamped.dump()),
                                        {{"Authorization", "Bearer " + fixture_->token().toUtf8()},
                                         {"Content-Type", "application/json"},
                                         {"Idempotency-Key", key.toUtf8()}});
    QCOMPARE(first.status, 201);
    QCOMPARE(TillLedger::rowsOf(key).at(0)["sync_state"], Json("queued"));
    TillLedger::age(key, 3 * 60);

    const ReplayReport replayed = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(replayed.synced, 1);
    const Json sales = storedSales();
    QCOMPARE(int(sales.size()), 1);
    const Json row = TillLedger::rowsOf(key).at(0);
    QCOMPARE(row["sync_state"], Json("synced"));
    QCOMPARE(row["server_id"], first.json()["id"]);
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
  }

  // Saved with no network: mirrored and kept stamped under one key; the replay settles it.
  void shouldMirrorASaleSavedWithoutANetwork() {
    fixture_->network().online = false;

    const WriteOutcome outcome = QCoro::waitFor(
        SyncService::queueRequest(cardSale(QStringLiteral("S-4")), kSales, QStringLiteral("POST"), *api_));

    QCOMPARE(outcome.kind, Kind::Kept);
    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0]["sync_state"], Json("queued"));
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), 1);
    QCOMPARE(outbox[0]["idempotencyKey"], rows[0]["idempotency_key"]);
    QCOMPARE(outbox[0]["body"], TillLedger::payloadOf(rows[0]));
    QCOMPARE(int(fixture_->requestsTo("POST", kSales).size()), 0);

    fixture_->network().online = true;
    const ReplayReport replayed = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(replayed.synced, 1);
    QCOMPARE(int(storedSales().size()), 1);
    QCOMPARE(TillLedger::allRows()[0]["sync_state"], Json("synced"));
  }

  // A repair job taken with an advance is money in the drawer; a prescription order is
  // stamped with who and the shift but moves no money.
  void shouldMirrorARepairAdvanceButNoPrescription() {
    const Json repair{{"user_id", ShopFixture::kShop}, {"name", "Hamid"}, {"serial", "R-12"},
                      {"total_amount", "900"}, {"advance_amount", "250.5"}, {"payment_method", "Card "}};
    const Json order{{"user_id", ShopFixture::kShop}, {"name", "Sara"}, {"serial", "P-5"}, {"total_amount", 400}};

    QCoro::waitFor(SyncService::queueRequest(repair, QStringLiteral("/api/repairing"), QStringLiteral("POST"), *api_));
    QCoro::waitFor(SyncService::queueRequest(order, QStringLiteral("/api/prescriptions"), QStringLiteral("POST"), *api_));

    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), 1);
    const Json& advance = rows[0];
    QCOMPARE(advance["id"], Json("repair-adv-" + advance["idempotency_key"].get<std::string>()));
    QCOMPARE(advance["kind"], Json("advance"));
    QCOMPARE(advance["net"], Json(25050));
    QCOMPARE(advance["card"], Json(25050));
    QCOMPARE(advance["cash"], Json(0));
    QCOMPARE(advance["serial"], Json("R-12"));
    QCOMPARE(advance["shift_uuid"], Json(kShift.toStdString()));
    const Json sentRepair = Json::parse(fixture_->requestsTo("POST", "/api/repairing").at(0)["body"].get<std::string>());
    QCOMPARE(keysOf(sentRepair), keysOf(repair) + kOrderStamps + QStringList(QStringLiteral("terminal_seq")));
    QCOMPARE(TillLedger::payloadOf(advance), sentRepair);
    const Json sentOrder =
        Json::parse(fixture_->requestsTo("POST", "/api/prescriptions").at(0)["body"].get<std::string>());
    QCOMPARE(keysOf(sentOrder), keysOf(order) + kOrderStamps);
  }

  // A change to a sale says who changed it, and nothing else: its money was mirrored
  // when it was made.
  void shouldStampASaleUpdateWithWhoAlone() {
    const Json row = saveSale(QStringLiteral("S-5"));
    Json change = cardSale(QStringLiteral("S-5"));
    change["remarks"] = "collected";

    const WriteOutcome outcome = QCoro::waitFor(SyncService::queueRequest(
        change, ApiUrl::item(kSales, jsonText(row["server_id"])), QStringLiteral("PUT"), *api_));

    QCOMPARE(outcome.kind, Kind::Sent);
    const Json sent = Json::parse(fixture_->requestsTo("PUT", ApiUrl::item(kSales, jsonText(row["server_id"])))
                                      .at(0)["body"]
                                      .get<std::string>());
    const QStringList who{"actor_id", "actor_name", "actor_role", "terminal_id"};
    QCOMPARE(keysOf(sent), keysOf(change) + who);
    QCOMPARE(int(TillLedger::allRows().size()), 1);
  }

  // Deleting a sale of the running shift takes its money back out of the drawer; a
  // closed shift's sums are final.
  void shouldVoidADeletedSaleOfTheRunningShiftOnly_data() {
    QTest::addColumn<bool>("shiftClosed");
    QTest::newRow("shift open") << false;
    QTest::newRow("shift closed") << true;
  }
  void shouldVoidADeletedSaleOfTheRunningShiftOnly() {
    QFETCH(bool, shiftClosed);
    const Json sale = saveSale(QStringLiteral("S-6"));
    if (shiftClosed) {
      QVERIFY(PosLocalStore(DatabaseHelper::instance()).updateShift(kShift, Json{{"status", "closed"}}));
    }

    const ApiResult deleted = QCoro::waitFor(api_->remove(ApiUrl::item(kSales, jsonText(sale["server_id"]))));

    QVERIFY(deleted.ok());
    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), shiftClosed ? 1 : 2);
    if (!shiftClosed) {
      checkVoidOf(sale, rows[1]);
    }
  }

  // A repair job's advance row may carry the same server id as a sale (the backend
  // numbers each collection on its own): deleting the sale voids the sale.
  void shouldVoidOnlyTheSaleWhenARepairAdvanceSharesItsId() {
    // Written before the sale, so that the advance is the first row carrying the id.
    LedgerDraft advance;
    advance.id = QStringLiteral("repair-adv-key-r");
    advance.tenantId = QString::fromLatin1(ShopFixture::kShop);
    advance.kind = QStringLiteral("advance");
    advance.actorId = QString::fromLatin1(ShopFixture::kUser);
    advance.actorName = QStringLiteral("Owner");
    advance.endpoint = QStringLiteral("/api/repairing");
    advance.method = QStringLiteral("POST");
    advance.idempotencyKey = QStringLiteral("key-r");
    advance.shiftUuid = kShift;
    advance.net = 99900;
    advance.wallet = 99900;
    PosLocalStore store(DatabaseHelper::instance());
    QVERIFY(store.insertLedger(advance));
    const Json sale = saveSale(QStringLiteral("S-8"));
    QVERIFY(store.markSynced(QStringLiteral("key-r"), jsonText(sale["server_id"])));

    const ApiResult deleted = QCoro::waitFor(api_->remove(ApiUrl::item(kSales, jsonText(sale["server_id"]))));

    QVERIFY(deleted.ok());
    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), 3);
    checkVoidOf(sale, rows[2]);
  }

 private:
  // A card sale saved and accepted; its ledger row.
  Json saveSale(const QString& serial) {
    const WriteOutcome outcome =
        QCoro::waitFor(SyncService::queueRequest(cardSale(serial), kSales, QStringLiteral("POST"), *api_));
    [&] { QCOMPARE(outcome.kind, Kind::Sent); }();
    const std::vector<Json> rows = TillLedger::allRows();
    return rows.empty() ? Json() : rows.back();
  }

  static void checkVoidOf(const Json& sale, const Json& voided) {
    QCOMPARE(voided["kind"], Json("void"));
    QCOMPARE(voided["sync_state"], Json("synced"));
    QCOMPARE(voided["ref_sale_id"], sale["server_id"]);
    QCOMPARE(voided["serial"], sale["serial"]);
    QCOMPARE(voided["shift_uuid"], sale["shift_uuid"]);
    QCOMPARE(voided["method"], Json("DELETE"));
    QVERIFY(jsonText(voided["idempotency_key"]).startsWith(QStringLiteral("void-")));
    QVERIFY(jsonText(voided["idempotency_key"]) != QStringLiteral("void-") + jsonText(voided["id"]));
    for (const char* column : {"net", "cash", "card", "bank", "wallet", "other"}) {
      QCOMPARE(voided[column], Json(-sale[column].get<qint64>()));
    }
    QCOMPARE(voided["gross"], Json(0));
    QCOMPARE(TillLedger::payloadOf(voided), Json({{"terminal_seq", voided["terminal_seq"]}}));
  }

  // The outbox replayed until it is empty, a few times at most: a connection dropped
  // before may be dropped again on the replay's first try. How many entries it sent.
  int replayUntilEmpty() {
    int synced = 0;
    for (int attempt = 0; attempt < 3 && !ShopFixture::outbox().empty(); ++attempt) {
      synced += QCoro::waitFor(SyncService::processSyncQueue(*api_)).synced;
    }
    return synced;
  }

  Json storedSales() {
    HttpTestClient client;
    const HttpReply reply = client.send("GET", fixture_->backend.url(kSales), {},
                                        {{"Authorization", "Bearer " + fixture_->token().toUtf8()}});
    return reply.json().value("data", Json::array());
  }

  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<ApiService> api_;
};

ZZ_TEST_GUILESS_MAIN(till_sale_life_test, TillSaleLifeTest)
#include "till_sale_life_test.moc"
