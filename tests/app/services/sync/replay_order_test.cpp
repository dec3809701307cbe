#include <memory>

#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/json_values.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/replay_resources.h"
#include "services/sync/sync_service.h"
#include "shop_fixture.h"
#include "sync_events.h"
#include "sync_test_values.h"

namespace {

using Json = nlohmann::ordered_json;
using Stop = ReplayReport::Stop;

const QString kReplayOrderShop = QString::fromLatin1(ShopFixture::kShop);

QSet<QString> replayResourcesOf(const Json& write) {
  return ReplayResources::of(QUrl(QStringLiteral("http://127.0.0.1:9") + QString::fromStdString(write["path"])),
                             QString::fromStdString(write["method"]), write["body"], kReplayOrderShop);
}

}  // namespace

// Several entries of a replay are on their way at once; those that touch one record reach
// the backend in their queued order.
class ReplayOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    api_ = std::make_unique<ApiService>(kQuickLimits);
  }
  void init() {
    fixture_->reset();
    fixture_->signIn();
    SyncEvents::recorder().clear();
  }
  void cleanupTestCase() {
    api_.reset();
    fixture_.reset();
  }

  void shouldTellWhichEntriesDependOnEachOther_data() {
    QTest::addColumn<Json>("earlier");
    QTest::addColumn<Json>("later");
    QTest::addColumn<bool>("dependent");
    const auto write = [](const char* method, const char* path, const Json& body) {
      return Json{{"method", method}, {"path", path}, {"body", body}};
    };
    QTest::newRow("two changes of one sale")
        << write("PUT", "/api/sales/s-1", {{"total", 5}}) << write("PATCH", "/api/sales/s-1", {{"total", 6}}) << true;
    QTest::newRow("changes of two sales")
        << write("PUT", "/api/sales/s-1", {{"total", 5}}) << write("PUT", "/api/sales/s-2", {{"total", 6}}) << false;
    QTest::newRow("two new sales of one shop")
        << write("POST", "/api/sales", {{"user_id", "shop-1"}, {"total", 5}})
        << write("POST", "/api/sales", {{"user_id", "shop-1"}, {"total", 6}}) << false;
    QTest::newRow("a shift's open and its close")
        << write("POST", "/api/pos/shifts/open", {{"shift_uuid", "u-1"}})
        << write("POST", "/api/pos/shifts/close", {{"shift_uuid", "u-1"}}) << true;
    QTest::newRow("a sale in a shift opened before it")
        << write("POST", "/api/pos/shifts/open", {{"user_id", "shop-1"}, {"shift_uuid", "u-1"}})
        << write("POST", "/api/sales", {{"user_id", "shop-1"}, {"shiftUuid", "u-1"}}) << true;
    QTest::newRow("a change of an order and a sale naming it deep inside")
        << write("PUT", "/api/prescriptions/o-7", {{"status", "ready"}})
        << write("POST", "/api/sales", {{"lines", {{{"orderId", "o-7"}, {"qty", 1}}}}}) << true;
    QTest::newRow("a record given by number")
        << write("POST", "/api/vendors/ledger", {{"vendor_id", 42}})
        << write("PUT", "/api/vendors/42", {{"name", "Optica"}}) << true;
    QTest::newRow("new sales of two customers")
        << write("POST", "/api/sales", {{"customer_id", "c-1"}}) << write("POST", "/api/sales", {{"customer_id", "c-2"}})
        << false;
  }
  void shouldTellWhichEntriesDependOnEachOther() {
    QFETCH(Json, earlier);
    QFETCH(Json, later);
    QFETCH(bool, dependent);

    QCOMPARE(replayResourcesOf(earlier).intersects(replayResourcesOf(later)), dependent);
  }

  // The first change is held up at the backend while independent entries and the second
  // change are ready to go: the second still reaches the backend after the first.
  void shouldKeepTheOrderOfChangesToOneRecord() {
    const QString saleId = createSale(QStringLiteral("S-1"));
    const QString salePath = ApiUrl::item(QStringLiteral("/api/sales"), saleId);
    fixture_->backend.inject({{"path", salePath.toStdString()}, {"method", "PUT"}, {"delay_ms", 400}, {"times", 1}});
    ShopFixture::putInOutbox(change(salePath, QStringLiteral("first"), Json{{"remarks", "first"}}));
    for (int i = 0; i < 5; ++i) {
      ShopFixture::putInOutbox(newSale(QStringLiteral("between-%1").arg(i)));
    }
    ShopFixture::putInOutbox(change(salePath, QStringLiteral("second"), Json{{"remarks", "second"}}));

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(report.stop, Stop::Finished);
    QCOMPARE(report.synced, 7);
    QCOMPARE(int(ShopFixture::deadLetters().size()), 0);
    QCOMPARE(remarksOf(saleId), Json("second"));
  }

  // The connection drops under the eleventh entry while later ones are already on their
  // way: it and every later entry stay queued, and the next replay stores each sale once.
  void shouldKeepTheRestQueuedWhenTheConnectionDrops() {
    const QString saleId = createSale(QStringLiteral("S-1"));
    const QString salePath = ApiUrl::item(QStringLiteral("/api/sales"), saleId);
    // Twice: the REST client sends a request again once when a kept-open connection drops it.
    fixture_->backend.inject({{"path", salePath.toStdString()}, {"method", "PUT"}, {"drop", true}, {"times", 2}});
    for (int i = 0; i < 30; ++i) {
      ShopFixture::putInOutbox(i == 10 ? change(salePath, QStringLiteral("e10"), Json{{"remarks", "changed"}})
                                       : newSale(QStringLiteral("e%1").arg(i)));
    }

    const ReplayReport dropped = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(dropped.stop, Stop::Paused);
    QCOMPARE(dropped.synced, 10);
    const std::vector<Json> left = ShopFixture::outbox();
    QCOMPARE(int(left.size()), 20);
    QCOMPARE(left.front()["id"], Json("e10"));
    QCOMPARE(int(ShopFixture::deadLetters().size()), 0);

    const ReplayReport resumed = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(resumed.stop, Stop::Finished);
    QCOMPARE(resumed.synced, 20);
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
    QCOMPARE(remarksOf(saleId), Json("changed"));
    QStringList serials = storedSerials();
    serials.sort();
    QStringList expected;
    for (int i = 0; i < 30; ++i) {
      if (i != 10) {
        expected << QStringLiteral("replayed-e%1").arg(i);
      }
    }
    expected.sort();
    QCOMPARE(serials, expected);
  }

 private:
  Json newSale(const QString& id) const {
    return fixture_->entryFor(QStringLiteral("/api/sales"), id,
                              Json{{"serial", "replayed-" + id.toStdString()}, {"amount", 100}});
  }
  // A sale of createSale's written again with `body`, its amount as it was.
  Json change(const QString& path, const QString& id, Json body) const {
    body["amount"] = 100;
    Json entry = fixture_->entryFor(path, id, body);
    entry["method"] = "PUT";
    return entry;
  }
  // Made at the backend itself: on a busy machine the program's own write may miss its live
  // limit and wait in the outbox, and the test is of the replay, not of that write.
  QString createSale(const QString& serial) {
    HttpTestClient client;
    const HttpReply made = client.send(
        "POST", fixture_->backend.url(QStringLiteral("/api/sales")),
        QByteArray::fromStdString(Json{{"serial", serial.toStdString()}, {"amount", 100}}.dump()),
        {{"Authorization", "Bearer " + fixture_->token().toUtf8()}, {"Content-Type", "application/json"}});
    if (made.status != 201) {
      qWarning("%s", made.body.constData());
      return QString();
    }
    return json_values::scalarText(json_values::member(made.json(), "id")).value_or(QString());
  }
  Json remarksOf(const QString& saleId) {
    const ApiResult read = QCoro::waitFor(api_->getLive(ApiUrl::item(QStringLiteral("/api/sales"), saleId)));
    return read.ok() ? read.value().body["data"].value("remarks", Json()) : Json("unread");
  }
  QStringList storedSerials() {
    // The demo shop has sales of its own.
    const ApiResult read = QCoro::waitFor(
        api_->getLive(QStringLiteral("/api/sales"), Json{{"search", "replayed-"}, {"limit", 1000}}));
    QStringList serials;
    if (read.ok()) {
      for (const Json& sale : read.value().body["data"]) {
        serials << json_values::scalarText(sale["serial"]).value_or(QString());
      }
    }
    return serials;
  }

  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<ApiService> api_;
};

ZZ_TEST_GUILESS_MAIN(replay_order_test, ReplayOrderTest)
#include "replay_order_test.moc"
