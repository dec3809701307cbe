// The client of the suppliers and their ledgers, against a real shop_backend: what it
// asks, what it answers, and what it counts as a failure.

#include <QUrlQuery>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "http_test_client.h"
#include "injected_answers.h"
#include "json_qtest.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/vendors/vendor_service.h"
#include "signed_in_owner.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kVendors = QStringLiteral("/api/vendors");

QStringList namesOf(const Json& vendors) {
  QStringList names;
  for (const Json& vendor : vendors) {
    names.append(QString::fromStdString(vendor.value("name", std::string())));
  }
  return names;
}

}  // namespace

class VendorServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    otherToken_ =
        owner_->backend.createToken(QStringLiteral("owner-2"), QStringLiteral("shop-2"), QStringLiteral("owner"));
  }

  void init() {
    owner_->reset();
    for (const char* name : {"Clearview Lens Lab", "Harbour Frames", "A+B Optics", "Lens Lab North"}) {
      addVendor(owner_->token, name);
    }
    addVendor(otherToken_, "Lab of another shop");
  }

  void cleanupTestCase() { owner_.reset(); }

  void shouldAnswerThePageOfTheShopsVendorsFound_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("total");

    QTest::newRow("all on one page, by name") << QString() << 1 << 1000
                                              << QStringList{"A+B Optics", "Clearview Lens Lab", "Harbour Frames",
                                                             "Lens Lab North"}
                                              << 4;
    QTest::newRow("the second page") << QString() << 2 << 3 << QStringList{"Lens Lab North"} << 4;
    QTest::newRow("trimmed, any letter case") << "  LENS lab " << 1 << 1000
                                              << QStringList{"Clearview Lens Lab", "Lens Lab North"} << 2;
    QTest::newRow("a plus arrives as typed") << "a+b" << 1 << 10 << QStringList{"A+B Optics"} << 1;
    QTest::newRow("none found") << "nowhere" << 1 << 10 << QStringList{} << 0;
  }

  void shouldAnswerThePageOfTheShopsVendorsFound() {
    QFETCH(QString, query);
    QFETCH(int, page);
    QFETCH(int, limit);
    QFETCH(QStringList, names);
    QFETCH(int, total);

    VendorService vendors(*owner_->api);
    const VendorService::VendorPage found = QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, limit, page, query));

    QVERIFY(found.ok());
    QCOMPARE(namesOf(found.value()["items"]), names);
    QCOMPARE(found.value()["total"], Json(total));
    for (const Json& vendor : found.value()["items"]) {
      QVERIFY(vendor["id"].is_string());
    }
  }

  void shouldSendTheShopQueryPageAndLimitAsText() {
    VendorService vendors(*owner_->api);
    QVERIFY(QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 1000)).ok());

    Json requests = Json::array();
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request["method"] == "GET") {
        requests.push_back(request);
      }
    }
    QCOMPARE(requests.size(), std::size_t{1});
    QCOMPARE(requests[0]["path"], Json(kVendors.toStdString()));
    const QUrlQuery query(QString::fromStdString(requests[0]["query"].get<std::string>()));
    QCOMPARE(query.queryItemValue(QStringLiteral("user_id")), SignedInOwner::kShop);
    QVERIFY(query.hasQueryItem(QStringLiteral("q")));
    QCOMPARE(query.queryItemValue(QStringLiteral("q")), QString());
    QCOMPARE(query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    QCOMPARE(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("1000"));
  }

  // What the backend answered, and what the order form gets of it.
  void shouldReadWhatItCanOfAnyAnswer_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Json>("total");

    QTest::newRow("no total") << Json{{"status", 200}, {"body", {{"data", {{{"id", "7"}, {"name", "Solo"}}}}}}}
                              << QStringList{"Solo"} << Json(0);
    QTest::newRow("no data") << Json{{"status", 200}, {"body", {{"total", 3}}}} << QStringList{} << Json(3);
    QTest::newRow("unreachable, nothing cached: the offline answer")
        << Json{{"status", 503}} << QStringList{} << Json(0);
  }

  void shouldReadWhatItCanOfAnyAnswer() {
    QFETCH(Json, rule);
    QFETCH(QStringList, names);
    QFETCH(Json, total);
    rule["path"] = kVendors.toStdString();
    owner_->backend.inject(rule);

    VendorService vendors(*owner_->api);
    const VendorService::VendorPage found = QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 10));

    QVERIFY(found.ok());
    QCOMPARE(namesOf(found.value()["items"]), names);
    QCOMPARE(found.value()["total"], total);
  }

  void shouldFailOnAnAnswerItCannotRead_data() {
    QTest::addColumn<Json>("body");

    QTest::newRow("data not a list") << Json{{"data", {{"id", "7"}}}, {"total", 1}};
    QTest::newRow("total a fraction") << Json{{"data", Json::array()}, {"total", 1.5}};
    QTest::newRow("total as text") << Json{{"data", Json::array()}, {"total", "3"}};
    QTest::newRow("not an object") << Json::array();
  }

  void shouldFailOnAnAnswerItCannotRead() {
    QFETCH(Json, body);
    owner_->backend.inject({{"path", kVendors.toStdString()}, {"status", 200}, {"body", body}});

    VendorService vendors(*owner_->api);
    QVERIFY(!QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 10)).ok());
  }

  // The ledger's page: limit 15, "type" even when it is "All", each date only when
  // given, and never the shop's id (the backend finds the shop from the vendor).
  void shouldAskTheLedgerPageWithTheFiltersGiven_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("query");

    QTest::newRow("all, no dates") << "All" << QDate() << QDate() << "page=2&limit=15&type=All";
    QTest::newRow("a from date alone") << "Purchase" << QDate(2026, 3, 7) << QDate()
                                       << "page=2&limit=15&type=Purchase&dateFrom=2026-03-07";
    QTest::newRow("both dates, the from after the to") << "Payment" << QDate(2026, 12, 31) << QDate(2026, 1, 2)
                                                        << "page=2&limit=15&type=Payment&dateFrom=2026-12-31&dateTo=2026-01-02";
  }

  void shouldAskTheLedgerPageWithTheFiltersGiven() {
    QFETCH(QString, type);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, query);
    // The backend matches injections on the decoded path and logs the path as sent.
    const QString path = QStringLiteral("/api/vendors/v%201%2F2/ledger");
    const Json entries{{"data", {{{"id", "e-1"}, {"transaction_type", "Purchase"}, {"amount", 12.5}}}}, {"total", 16}};
    owner_->backend.inject({{"path", "/api/vendors/v 1/2/ledger"}, {"status", 200}, {"body", entries}});

    VendorService vendors(*owner_->api);
    const VendorService::VendorPage found = QCoro::waitFor(vendors.fetchLedger(
        QStringLiteral("v 1/2"), 2, type, from.isValid() ? std::optional(from) : std::nullopt,
        to.isValid() ? std::optional(to) : std::nullopt));

    QVERIFY(found.ok());
    QCOMPARE(found.value()["items"], entries["data"]);
    QCOMPARE(found.value()["total"], Json(16));
    QCOMPARE(owner_->queries("GET", path), QStringList{query});
  }

  // Creation and entries go as given; a refusal fails with the backend's words, a
  // backend that cannot take them now keeps them for later, which counts as done.
  void shouldPostWritesAndFailOnlyOnARefusal_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("done");

    QTest::newRow("vendor taken") << kVendors << 201 << true;
    QTest::newRow("vendor refused") << kVendors << 400 << false;
    QTest::newRow("vendor kept for later") << kVendors << 503 << true;
    QTest::newRow("entry taken") << QStringLiteral("/api/vendors/ledger") << 201 << true;
    QTest::newRow("entry refused") << QStringLiteral("/api/vendors/ledger") << 422 << false;
  }

  void shouldPostWritesAndFailOnlyOnARefusal() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, done);
    Json rule{{"path", path.toStdString()}, {"method", "POST"}, {"status", status}};
    rule["body"] = status < 300 ? Json{{"success", true}, {"id", "new"}} : Json{{"message", "Injected refusal"}};
    owner_->backend.inject(rule);
    const Json body{{"user_id", "shop-1"}, {"name", "Clearview"}, {"opening_balance", 150.0}};

    VendorService vendors(*owner_->api);
    const VendorService::Done written = QCoro::waitFor(
        path == kVendors ? vendors.createVendor(body) : vendors.addLedgerEntry(body));

    QCOMPARE(written.ok(), done);
    if (!done) {
      QCOMPARE(written.error().body["message"], Json("Injected refusal"));
    }
    const Json sent = owner_->requests("POST", path).back();
    QCOMPARE(Json::parse(sent["body"].get<std::string>()), body);
    QVERIFY(sent["headers"].contains("Idempotency-Key") || sent["headers"].contains("idempotency-key"));
  }

  // A deletion is done only when the backend says so: a refusal and a connection that
  // got no answer both fail, and nothing is kept for later.
  void shouldDeleteOnlyWhenTheBackendAnswers_data() {
    QTest::addColumn<bool>("entry");
    QTest::addColumn<Json>("rule");
    QTest::addColumn<bool>("done");

    QTest::newRow("vendor deleted") << false << Json{{"status", 200}, {"body", {{"success", true}}}} << true;
    QTest::newRow("vendor with entries refused") << false << Json{{"status", 409}, {"body", kRefusal}} << false;
    QTest::newRow("vendor, no answer") << false << Json{{"drop", true}} << false;
    QTest::newRow("entry deleted") << true << Json{{"status", 200}, {"body", {{"success", true}}}} << true;
    QTest::newRow("entry, no answer") << true << Json{{"drop", true}} << false;
  }

  void shouldDeleteOnlyWhenTheBackendAnswers() {
    QFETCH(bool, entry);
    QFETCH(Json, rule);
    QFETCH(bool, done);
    const QString path = entry ? QStringLiteral("/api/vendors/ledger/e%2F9") : QStringLiteral("/api/vendors/v%2F9");
    rule["path"] = QUrl::fromPercentEncoding(path.toUtf8()).toStdString();
    rule["method"] = "DELETE";
    owner_->backend.inject(rule);

    VendorService vendors(*owner_->api);
    const QString id = entry ? QStringLiteral("e/9") : QStringLiteral("v/9");
    const VendorService::Done deleted =
        QCoro::waitFor(entry ? vendors.deleteLedgerEntry(id) : vendors.deleteVendor(id));

    QCOMPARE(deleted.ok(), done);
    QVERIFY(owner_->requestsTo("DELETE", path) > 0);
  }

  void shouldFailOnANotFoundAnswer() {
    owner_->backend.inject({{"path", kVendors.toStdString()}, {"status", 404}});

    VendorService vendors(*owner_->api);
    const VendorService::VendorPage found = QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 10));

    QVERIFY(!found.ok());
    QCOMPARE(found.error().status, std::optional<int>(404));
  }

 private:
  void addVendor(const QString& token, const char* name) {
    HttpTestClient client;
    const Json vendor{{"name", name}, {"contact_number", "+15550199"}};
    const HttpReply reply =
        client.send("POST", owner_->backend.url(kVendors), QByteArray::fromStdString(vendor.dump()),
                    {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}});
    QCOMPARE(reply.status, 201);
  }

  std::unique_ptr<SignedInOwner> owner_;
  QString otherToken_;
};

ZZ_TEST_GUILESS_MAIN(vendor_service_test, VendorServiceTest)
#include "vendor_service_test.moc"
