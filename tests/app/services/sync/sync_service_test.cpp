/*
 * Drives the sync service's single writes, its listeners and its ledger bookkeeping against a test
 * backend that can be told to fail. A test first sets the scene (network state, injected fault,
 * ledger rows), then makes one call and waits for it, and then compares what is left behind: the
 * returned outcome, the outbox, the requests received, the recorded events or the ledger row. The
 * idempotency key ties these together, since outbox entry, request and ledger row carry the same
 * one. The fixture and the REST client live for the whole run, so init() has to bring the shared
 * state back before each test.
 */
#include <chrono>
#include <memory>
#include <vector>
#include <stdexcept>

#include <QDateTime>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "ledger_rows.h"
#include "log_capture.h"
#include "services/http/api_service.h"
#include "services/http/write_hooks.h"
#include "services/outbox/offline_queue.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/sync/sync_service.h"
#include "sync_events.h"
#include "shop_fixture.h"
#include "sync_test_values.h"
#include "test_entries.h"
#include "injected_answers.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Kind = WriteOutcome::Kind;


// The text is in UTC and ends in Z, so it names the same moment in any time zone; isoAgo(60) is
// one minute ago.
QString isoAgo(qint64 seconds) {
  return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
}

// In seconds, as isoAgo() takes them: 86400, so isoAgo(3 * kDay) goes back 259200 seconds.
constexpr qint64 kDay = 24 * 60 * 60;

// What a write hook was given.
struct HeardWrite {
  QString method;
  QString url;
  // A copy taken before the hook changes anything, so it shows what the service handed over and
  // not what the hook answered.
  Json body;
  // queueRequest() is given no key by its caller, so this is the only place a test learns the one
  // the service chose.
  QString idempotencyKey;
};

// The hooks are plain functions without captures, so they share this list. It lives as long as the
// process and init() leaves it alone: a test that counts its entries clears it first.
std::vector<HeardWrite>& heardWrites() {
  static std::vector<HeardWrite> heard;
  return heard;
}

// Write hooks that note what they were given; one stamps the body, the other fails.
QCoro::Task<Json> recordAndStamp(QString method, QString url, Json body, QString idempotencyKey) {
  heardWrites().push_back({method, url, body, idempotencyKey});
  // Set on the coroutine's own copy, so the caller's body changes only through the value returned.
  // The new key goes to the end of the ordered object.
  body["stamped_by"] = "recorder";
  co_return body;
}
QCoro::Task<Json> recordAndFail(QString method, QString url, Json body, QString idempotencyKey) {
  heardWrites().push_back({method, url, body, idempotencyKey});
  // Holds for the object the test sends. Because of the co_return below this is a coroutine: the
  // exception is stored in the task and surfaces where the task is awaited, not at the call
  // itself.
  if (body.is_object()) {
    throw std::runtime_error("hook broke");
  }
  co_return body;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table for the test of the same name, which then runs once for each row, with init() before every
// one of them.
class SyncServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    // The tests pass this client to the service explicitly, so the writes run under kQuickLimits.
    api_ = std::make_unique<ApiService>(kQuickLimits);
  }
  void init() {
    fixture_->reset();
    fixture_->signIn();
    // As the start-up does.
    ApiService::addWriteHook(QStringLiteral("pos_write_interceptor"), PosWriteInterceptor::writeHook());
    // The call is needed even when there is nothing to clear: recorder() also registers the
    // listener again, without which no event would be noted in the coming test.
    SyncEvents::recorder().clear();
    // Data rows reuse fixed keys such as "till-key", so a ledger row left from the last run would
    // mix with the new one.
    LedgerRows::clear();
  }
  void cleanupTestCase() {
    // The client goes before the fixture whose backend it talks to, the reverse of the order they
    // were made in.
    api_.reset();
    fixture_.reset();
  }

  void shouldKeepAScreenWriteWhileOffline() {
    // The test leaves the network off, so later tests that expect a sent write rely on init() to
    // bring it back.
    fixture_->network().online = false;
    const Json body{{"user_id", "shop-9"}, {"name", "Frame"}};
    // Has to exist before the write, as it is the write that logs the line looked for at the end.
    LogCapture log;

    const WriteOutcome outcome =
        QCoro::waitFor(SyncService::queueRequest(body, QStringLiteral("/api/inventory/frames"), QStringLiteral("POST"), *api_));

    QCOMPARE(outcome.kind, Kind::Kept);
    // Nothing arrived at all: the write went to the outbox without a try at sending.
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), 1);
    QCOMPARE(outbox[0]["body"], body);
    // The same value as the body's user_id.
    QCOMPARE(outbox[0]["tenantId"], Json("shop-9"));
    QCOMPARE(outbox[0]["method"], Json("POST"));
    // The caller gave a bare path, but the entry holds the full URL with the backend's address. An
    // entry requeued from the ledger keeps the bare path instead.
    QCOMPARE(outbox[0]["endpoint"],
             Json(fixture_->backend.url(QStringLiteral("/api/inventory/frames")).toString().toStdString()));
    QVERIFY(log.contains(QStringLiteral("📥 Record secured in offline queue. Queue Size: 1")));
  }

  // A write kept at once for want of a network passes the write hooks as a sent one does:
  // the outbox keeps what they answered (the caller's body when a hook fails) under the
  // key they saw, and the replay sends it.
  void shouldStampAWriteKeptForWantOfANetwork_data() {
    QTest::addColumn<bool>("hookFails");
    QTest::newRow("stamped") << false;
    QTest::newRow("hook fails") << true;
  }
  void shouldStampAWriteKeptForWantOfANetwork() {
    QFETCH(bool, hookFails);
    fixture_->network().online = false;
    // Without this the second data row would find the first row's entry too and count two.
    heardWrites().clear();
    // The recorder alone: the till's hook would stamp the sale before it.
    WriteHooks::removeAll();
    WriteHooks::add(QStringLiteral("recorder"), WriteHook{hookFails ? &recordAndFail : &recordAndStamp, nullptr,
                                                          nullptr, nullptr, nullptr});
    const Json body{{"amount", 150}, {"user_id", ShopFixture::kShop}};

    // The method is given in lower case on purpose of the check below: the hook must hear "POST".
    const WriteOutcome outcome = QCoro::waitFor(SyncService::queueRequest(body, kSales, QStringLiteral("post"), *api_));

    QCOMPARE(outcome.kind, Kind::Kept);
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
    QCOMPARE(int(heardWrites().size()), 1);
    const HeardWrite heard = heardWrites()[0];
    QCOMPARE(heard.method, QStringLiteral("POST"));
    QCOMPARE(heard.url, kSales);
    QCOMPARE(heard.body, body);
    // Comparing ordered objects takes the order of their keys into account, so the stamp is added
    // last here just as the hook adds it. With the failing hook the expected body stays the
    // caller's.
    Json kept = body;
    if (!hookFails) {
      kept["stamped_by"] = "recorder";
    }
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), 1);
    QCOMPARE(outbox[0]["idempotencyKey"], Json(heard.idempotencyKey.toStdString()));
    QCOMPARE(outbox[0]["body"], kept);

    fixture_->network().online = true;
    const ReplayReport replayed = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(replayed.synced, 1);
    // Still one after the replay: the hook ran when the write was kept and must not run again when
    // it is sent, or the body could differ from the one stored under this key.
    QCOMPARE(int(heardWrites().size()), 1);
    const Json sent = fixture_->requestsTo(kSales).at(0);
    QCOMPARE(Json::parse(sent["body"].get<std::string>()), kept);
    QCOMPARE(sent["headers"].value("idempotency-key", Json()), Json(heard.idempotencyKey.toStdString()));
  }

  // Sent now, kept for a later replay, or refused for good with the server's message.
  void shouldReportWhatBecameOfAScreenWrite_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<Kind>("expectedKind");
    QTest::addColumn<int>("expectedStatus");
    // A null fault means that none is injected, and a status of 0 stands for an outcome without
    // one.
    QTest::newRow("created") << Json() << Kind::Sent << 201;
    QTest::newRow("503") << Json{{"status", 503}} << Kind::Kept << 0;
    QTest::newRow("408") << Json{{"status", 408}} << Kind::Kept << 0;
    QTest::newRow("429") << Json{{"status", 429}} << Kind::Kept << 0;
    // A 409 is judged by its body: this one says that the write is still in progress and is kept,
    // while "409 other" below has the same status with another body and is refused for good.
    QTest::newRow("409 in progress") << Json{{"status", 409}, {"body", kInProgress}} << Kind::Kept << 0;
    QTest::newRow("dropped") << Json{{"drop", true}} << Kind::Kept << 0;
    QTest::newRow("400") << Json{{"status", 400}, {"body", kRefusal}} << Kind::Refused << 400;
    // Carries the same refusal body as the 403 below, yet is kept: here the status decides, since
    // a new sign-in can still let the write through.
    QTest::newRow("401, sign-in expired") << Json{{"status", 401}, {"body", kRefusal}} << Kind::Kept << 0;
    QTest::newRow("403") << Json{{"status", 403}, {"body", kRefusal}} << Kind::Refused << 403;
    QTest::newRow("404") << Json{{"status", 404}, {"body", kRefusal}} << Kind::Refused << 404;
    QTest::newRow("409 other") << Json{{"status", 409}, {"body", kRefusal}} << Kind::Refused << 409;
    QTest::newRow("422") << Json{{"status", 422}, {"body", kRefusal}} << Kind::Refused << 422;
  }
  void shouldReportWhatBecameOfAScreenWrite() {
    QFETCH(Json, fault);
    QFETCH(Kind, expectedKind);
    QFETCH(int, expectedStatus);
    if (!fault.is_null()) {
      // QFETCH made a local copy, so the path is added to this run's fault and not to the table.
      fault["path"] = "/api/sales";
      fixture_->backend.inject(fault);
    }

    const WriteOutcome outcome =
        QCoro::waitFor(SyncService::queueRequest(Json{{"amount", 9}}, kSales, QStringLiteral("POST"), *api_));

    QCOMPARE(outcome.kind, expectedKind);
    QCOMPARE(outcome.statusCode.value_or(0), expectedStatus);
    // Kept and the outbox must agree: a sent or refused write leaves no entry, or a replay would
    // send it again.
    QCOMPARE(int(ShopFixture::outbox().size()), expectedKind == Kind::Kept ? 1 : 0);
    if (expectedKind == Kind::Refused) {
      QCOMPARE(outcome.message, QStringLiteral("Injected refusal"));
    }
    const auto& events = SyncEvents::recorder().events();
    // Only a write that was sent is announced to the listeners. One that is kept has no result
    // yet, and a refusal on this route reaches the screen through the outcome alone.
    QCOMPARE(int(events.size()), expectedKind == Kind::Sent ? 1 : 0);
    if (expectedKind == Kind::Sent) {
      QVERIFY(events[0].synced);
      QCOMPARE(events[0].data, outcome.data);
    }
  }

  // The body holds a PIN, which must not be stored on disk to wait for a replay. With no network
  // the write is therefore refused at once, where an ordinary one would be kept, and the outbox
  // stays empty.
  void shouldRefuseASecretItCannotSendNow() {
    fixture_->network().online = false;

    const WriteOutcome outcome = QCoro::waitFor(
        SyncService::queueRequest(Json{{"pin", "4321"}}, QStringLiteral("/api/pos/approvals"), QStringLiteral("POST"), *api_));

    QCOMPARE(outcome.kind, Kind::Refused);
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
  }

  // Where each write goes, and what the backend makes of it there: an entry needs its
  // type and amount, a supplier its name.
  void shouldSendSupplierLedgerEntriesToTheLedger_data() {
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<Json>("body");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<Kind>("kind");
    // The serial alone is enough to send the body to the ledger, but it lacks type and amount
    // there, so the backend refuses it. The "v1" is replaced by a real supplier's id in the test.
    QTest::newRow("serial") << QStringLiteral("/api/vendors") << Json{{"vendor_id", "v1"}, {"serial", "S-1"}}
                            << QStringLiteral("/api/vendors/ledger") << Kind::Refused;
    QTest::newRow("transaction type, trailing slash")
        << QStringLiteral("/api/vendors/")
        << Json{{"vendor_id", "v1"}, {"transaction_type", "Payment"}, {"amount", 5.0}}
        << QStringLiteral("/api/vendors/ledger") << Kind::Sent;
    // Neither a serial nor a transaction type, so it stays with the suppliers, where the missing
    // name gets it refused.
    QTest::newRow("supplier only") << QStringLiteral("/api/vendors") << Json{{"vendor_id", "v1"}}
                                   << QStringLiteral("/api/vendors") << Kind::Refused;
    // The body looks like a ledger entry, but only writes to the suppliers' path are redirected.
    QTest::newRow("other collection") << QStringLiteral("/api/sales")
                                      << Json{{"vendor_id", "v1"}, {"serial", "S"}, {"amount", 5}}
                                      << QStringLiteral("/api/sales") << Kind::Sent;
  }
  void shouldSendSupplierLedgerEntriesToTheLedger() {
    QFETCH(QString, endpoint);
    QFETCH(Json, body);
    QFETCH(QString, expectedPath);
    // The ledger takes entries only for a supplier of the shop.
    const ApiResult supplier = QCoro::waitFor(api_->post(QStringLiteral("/api/vendors"), Json{{"name", "Lens Lab"}}));
    // Ends the test here if the supplier was not made, before value() is read from a failed
    // result.
    QVERIFY(supplier.ok());
    body["vendor_id"] = supplier.value().body["id"];
    // Making the supplier was itself a POST to /api/vendors. Left in the list, it would make two
    // requests instead of one in the "supplier only" row.
    fixture_->forgetRequestsSoFar();

    const WriteOutcome outcome = QCoro::waitFor(SyncService::queueRequest(body, endpoint, QStringLiteral("POST"), *api_));

    QTEST(outcome.kind, "kind");
    QCOMPARE(int(fixture_->requestsTo(expectedPath).size()), 1);
  }

  // A till write is accepted, refused so that the till can undo it, or kept.
  // The ledger row of the write ends synced when it was taken, dead when it was refused
  // for good, and queued while the outbox keeps the write (after a 401 or 403 too, whose
  // refusal the write hook heard first).
  void shouldTellATillRefusalFromAPostponement_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Json>("fault");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("expectedOk");
    QTest::addColumn<bool>("expectedRejected");
    QTest::addColumn<int>("expectedOutbox");
    QTest::addColumn<QString>("expectedRow");
    const QString queued = QStringLiteral("queued");
    QTest::newRow("created") << kSales << Json() << true << true << false << 0 << QStringLiteral("synced");
    QTest::newRow("422") << kSales << Json{{"status", 422}, {"body", kRefusal}} << true << false << true << 0
                         << QStringLiteral("dead");
    QTest::newRow("401") << kSales << Json{{"status", 401}} << true << false << false << 1 << queued;
    // Kept on the till's route, whereas queueRequest() reports a 403 on a screen's write as
    // refused.
    QTest::newRow("403") << kSales << Json{{"status", 403}} << true << false << false << 1 << queued;
    QTest::newRow("409 in progress") << kSales << Json{{"status", 409}, {"body", kInProgress}} << true << false
                                     << false << 1 << queued;
    QTest::newRow("503") << kSales << Json{{"status", 503}} << true << false << false << 1 << queued;
    QTest::newRow("offline") << kSales << Json() << false << false << false << 1 << queued;
    // An approval cannot wait in the outbox, so what would be a postponement for a sale is told to
    // the till as a rejection, with a 503 and without a network alike. The backend gave no final
    // refusal, so the ledger row stays queued.
    QTest::newRow("approval, 503") << QStringLiteral("/api/pos/approvals") << Json{{"status", 503}} << true << false
                                   << true << 0 << queued;
    QTest::newRow("approval, offline") << QStringLiteral("/api/pos/approvals") << Json() << false << false << true
                                       << 0 << queued;
  }
  void shouldTellATillRefusalFromAPostponement() {
    QFETCH(QString, path);
    QFETCH(Json, fault);
    QFETCH(bool, online);
    QFETCH(bool, expectedOk);
    QFETCH(bool, expectedRejected);
    QFETCH(int, expectedOutbox);
    QFETCH(QString, expectedRow);
    // Inserted before the write and under the same key, by which the row is found when the write's
    // fate is known.
    LedgerRows::insert({QStringLiteral("till-key"), QStringLiteral("pay_out"), isoAgo(10)});
    fixture_->network().online = online;
    if (!fault.is_null()) {
      fault["path"] = path.toStdString();
      fixture_->backend.inject(fault);
    }

    const SyncResult result = QCoro::waitFor(
        SyncService::send(Json{{"amount", 100}}, path, QStringLiteral("till-key"), QStringLiteral("POST"), *api_));

    QCOMPARE(result.ok, expectedOk);
    QCOMPARE(result.rejected, expectedRejected);
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), expectedOutbox);
    if (expectedOutbox == 1) {
      QCOMPARE(outbox[0]["idempotencyKey"], Json("till-key"));
      // A postponed write hands on neither data nor status, even when the backend did answer, as
      // with the 401: the till is not to take that answer for a final one.
      QCOMPARE(result.data, Json());
      QCOMPARE(result.statusCode.has_value(), false);
    }
    // Among the sales rows only the 422 is rejected, hence the fixed status. The approvals are
    // left out because their rejection does not come from such an answer.
    if (path == kSales && expectedRejected) {
      QCOMPARE(result.data, kRefusal);
      QCOMPARE(result.statusCode.value_or(0), 422);
    }
    QCOMPARE(LedgerRows::syncColumns(QStringLiteral("till-key"))["sync_state"], Json(expectedRow.toStdString()));
  }

  void shouldRegisterANamedListenerOnce() {
    // Listeners stay registered for the process, so they own what they touch.
    const auto calls = std::make_shared<int>(0);
    // Captures the shared pointer by value, so the counter outlives this test along with the
    // listener.
    const auto counting = [calls](const QString&, const Json&, bool) { ++*calls; };
    SyncService::addListener(QStringLiteral("counted once"), counting);
    SyncService::addListener(QStringLiteral("counted once"), counting);

    SyncService::notify(QStringLiteral("k"), nullptr, true);

    // Registered twice under one name but called once: the second addListener() changed nothing.
    // Two would mean that repeated registration doubles every event.
    QCOMPARE(*calls, 1);
  }

  void shouldTellEveryListenerWhenOneFails() {
    // Lets the test switch the failure off after its notify(), so that the listener does no harm
    // if it is called again later.
    const auto failing = std::make_shared<bool>(true);
    SyncService::addListener(QStringLiteral("failing"), [failing](const QString&, const Json&, bool) {
      if (*failing) {
        throw std::runtime_error("listener broke");
      }
    });
    LogCapture log;

    SyncService::notify(QStringLiteral("k"), nullptr, false);
    *failing = false;

    // The exception does not leave notify(): it ends up in the log, and the recorder still has its
    // event.
    QCOMPARE(int(SyncEvents::recorder().events().size()), 1);
    QVERIFY(log.mentions(QStringLiteral("Sync listener error: listener broke")));
  }

  void shouldRequeueLedgerRowsThatNeverReachedTheServer_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("createdAt");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("alreadyQueued");
    QTest::addColumn<int>("expectedCount");
    const QString payload = QStringLiteral("{\"total\":500}");
    // The age rows put limits on both sides: 3 days is requeued, while 1 minute is too fresh, as
    // the write may still be on its way, and 15 days is too old.
    QTest::newRow("sale of 3 days ago") << QStringLiteral("sale") << isoAgo(3 * kDay) << payload << false << 1;
    // The time is written with an offset of +05:00 and must be read with it, as the same moment
    // two days ago.
    QTest::newRow("expense with an offset") << QStringLiteral("expense")
                                            << QDateTime::currentDateTime().addDays(-2).toOffsetFromUtc(5 * 3600).toString(
                                                   Qt::ISODateWithMs)
                                            << payload << false << 1;
    QTest::newRow("sale of 1 minute ago") << QStringLiteral("sale") << isoAgo(60) << payload << false << 0;
    QTest::newRow("sale of 15 days ago") << QStringLiteral("sale") << isoAgo(15 * kDay) << payload << false << 0;
    // The outbox already holds the key, so requeueing the row would send one write twice.
    QTest::newRow("already in the outbox") << QStringLiteral("sale") << isoAgo(3 * kDay) << payload << true << 0;
    QTest::newRow("shift opening") << QStringLiteral("shift_open") << isoAgo(3 * kDay) << payload << false << 1;
    QTest::newRow("shift closing") << QStringLiteral("shift_close") << isoAgo(3 * kDay) << payload << false << 1;
    QTest::newRow("void") << QStringLiteral("void") << isoAgo(3 * kDay) << payload << false << 0;
    // A row whose age cannot be told is left alone, as is one whose payload is valid JSON but no
    // object, like the [1] below.
    QTest::newRow("no date-time") << QStringLiteral("sale") << QStringLiteral("yesterday") << payload << false << 0;
    QTest::newRow("payload not an object") << QStringLiteral("sale") << isoAgo(3 * kDay) << QStringLiteral("[1]") << false << 0;
  }
  void shouldRequeueLedgerRowsThatNeverReachedTheServer() {
    QFETCH(QString, kind);
    QFETCH(QString, createdAt);
    QFETCH(QString, payload);
    QFETCH(bool, alreadyQueued);
    QFETCH(int, expectedCount);
    LedgerRows::insert({QStringLiteral("ledger-key"), kind, createdAt, payload});
    if (alreadyQueued) {
      OfflineQueue::enqueue(Json{{"total", 500}}, kSales, QStringLiteral("ledger-key"), QStringLiteral("POST"));
    }
    // Is 1 when the write was queued beforehand and 0 otherwise, so the check below sees only what
    // the requeueing added.
    const int before = int(ShopFixture::outbox().size());

    const int count = SyncService::requeueOrphanedLedgerRows();

    QCOMPARE(count, expectedCount);
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), before + expectedCount);
    if (expectedCount == 1) {
      QCOMPARE(outbox[0]["idempotencyKey"], Json("ledger-key"));
      QCOMPARE(outbox[0]["endpoint"], Json("/api/sales"));
      QCOMPARE(outbox[0]["method"], Json("POST"));
      // The extra parentheses keep the macro from splitting its argument at the comma inside the
      // braces.
      QCOMPARE(outbox[0]["body"], (Json{{"total", 500}}));
    }
  }

  void shouldMarkTheLedgerRowsOfASyncedWrite_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<Json>("expectedServerId");
    // The number 42 is expected as the text "42": the ledger keeps server ids as strings.
    QTest::newRow("id") << Json{{"id", 42}} << Json("42");
    QTest::newRow("shift uuid") << Json{{"shift", {{"shift_uuid", "u-1"}}}} << Json("u-1");
    QTest::newRow("movement id") << Json{{"movement", {{"id", "m-7"}}}} << Json("m-7");
    // An answer without any id still marks the row synced; only its server_id stays null.
    QTest::newRow("none named") << Json{{"success", true}} << Json();
  }
  void shouldMarkTheLedgerRowsOfASyncedWrite() {
    QFETCH(Json, answer);
    QFETCH(Json, expectedServerId);
    LedgerRows::insert({QStringLiteral("k1"), QStringLiteral("sale"), isoAgo(10)});

    // Calls the listener directly, with no request made, so the answers can take any shape the
    // table needs.
    PosWriteInterceptor::onSyncEvent(QStringLiteral("k1"), answer, true);

    const Json columns = LedgerRows::syncColumns(QStringLiteral("k1"));
    QCOMPARE(columns["sync_state"], Json("synced"));
    QCOMPARE(columns["server_id"], expectedServerId);
    QVERIFY(QDateTime::fromString(QString::fromStdString(columns["synced_at"].get<std::string>()), Qt::ISODateWithMs)
                .isValid());
  }

  // A failure event turns a row dead only while it is queued. One already synced was accepted by
  // the backend, and a late failure under its key must not undo that.
  void shouldMarkOnlyQueuedRowsDead() {
    LedgerRows::insert({QStringLiteral("queued"), QStringLiteral("sale"), isoAgo(10)});
    // The state is set by hand because a row inserted without one counts as queued, like the row
    // above.
    LedgerRows::Row synced{QStringLiteral("synced"), QStringLiteral("sale"), isoAgo(10)};
    synced.syncState = QStringLiteral("synced");
    LedgerRows::insert(synced);

    PosWriteInterceptor::onSyncEvent(QStringLiteral("queued"), nullptr, false);
    PosWriteInterceptor::onSyncEvent(QStringLiteral("synced"), nullptr, false);

    QCOMPARE(LedgerRows::syncColumns(QStringLiteral("queued"))["sync_state"], Json("dead"));
    QCOMPARE(LedgerRows::syncColumns(QStringLiteral("synced"))["sync_state"], Json("synced"));
  }

  // The REST client keeps the till's ledger in step with what the backend did.
  void shouldMarkTheLedgerRowOfAWriteByItsAnswer_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<QString>("expectedState");
    QTest::newRow("created") << Json() << QStringLiteral("synced");
    QTest::newRow("422") << Json{{"status", 422}} << QStringLiteral("dead");
    // A 503 is no final answer, so the row must not turn dead: the write can still succeed later.
    QTest::newRow("503 kept") << Json{{"status", 503}} << QStringLiteral("queued");
  }
  void shouldMarkTheLedgerRowOfAWriteByItsAnswer() {
    QFETCH(Json, fault);
    QFETCH(QString, expectedState);
    LedgerRows::insert({QStringLiteral("sale-key"), QStringLiteral("sale"), isoAgo(10)});
    if (!fault.is_null()) {
      fault["path"] = "/api/sales";
      fixture_->backend.inject(fault);
    }

    // Goes straight through the REST client, not the sync service. The result is not checked,
    // since two of the three rows fail by design and only the ledger row matters.
    const ApiResult result = QCoro::waitFor(api_->post(kSales, Json{{"amount", 5}}, QStringLiteral("sale-key")));
    Q_UNUSED(result);

    QCOMPARE(LedgerRows::syncColumns(QStringLiteral("sale-key"))["sync_state"], Json(expectedState.toStdString()));
  }

 private:
  // Declared before the client, so that it is also destroyed after it should cleanupTestCase() not
  // have run.
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<ApiService> api_;
};

ZZ_TEST_GUILESS_MAIN(sync_service_test, SyncServiceTest)
#include "sync_service_test.moc"
