// The suppliers' list as the order form's vendor search reads it, against a real
// shop_backend: what it asks and what it answers.

#include <QUrlQuery>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "http_test_client.h"
#include "json_qtest.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/vendors/vendor_service.h"
#include "signed_in_owner.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// The seeding in addVendor(), the injected rules and the check of the logged path share this one
// path, so they can't drift apart.
const QString kVendors = QStringLiteral("/api/vendors");

// A vendor without a name gives an empty string, so the gap shows up in the compared list. An
// empty list gives no names.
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
  // The second token belongs to another shop, so that init() can plant a vendor that shop-1's
  // search must not return.
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    otherToken_ =
        owner_->backend.createToken(QStringLiteral("owner-2"), QStringLiteral("shop-2"), QStringLiteral("owner"));
  }

  // QtTest runs this before each data row too, so each row starts from the same vendors. They are
  // added out of alphabetical order, so a sorted answer can't come from the order of insertion.
  void init() {
    owner_->reset();
    for (const char* name : {"Clearview Lens Lab", "Harbour Frames", "A+B Optics", "Lens Lab North"}) {
      addVendor(owner_->token, name);
    }
    // If the shops were not kept apart, this vendor would raise the total of the first row from 4
    // to 5.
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
    // With 3 to a page, the first page takes A+B, Clearview and Harbour, which leaves one name
    // here. The total still counts all 4, not the page.
    QTest::newRow("the second page") << QString() << 2 << 3 << QStringList{"Lens Lab North"} << 4;
    QTest::newRow("trimmed, any letter case") << "  LENS lab " << 1 << 1000
                                              << QStringList{"Clearview Lens Lab", "Lens Lab North"} << 2;
    // A bare plus in a query string is commonly read as a space, and "a b" matches no vendor here,
    // so this row finds its vendor only if the plus is encoded on the way.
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
    // The total is compared as JSON, so a total sent as the text "4" would not equal the number 4.
    QCOMPARE(found.value()["total"], Json(total));
    for (const Json& vendor : found.value()["items"]) {
      QVERIFY(vendor["id"].is_string());
    }
  }

  void shouldSendTheShopQueryPageAndLimitAsText() {
    VendorService vendors(*owner_->api);
    // Page and query are left to their defaults, which the checks below pin as page 1 and an empty
    // text.
    QVERIFY(QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 1000)).ok());

    Json requests = Json::array();
    // init() seeded the vendors through the same backend with POST requests, so only the GET
    // requests are counted.
    for (const Json& request : owner_->backend.receivedRequests()) {
      if (request["method"] == "GET") {
        requests.push_back(request);
      }
    }
    QCOMPARE(requests.size(), std::size_t{1});
    QCOMPARE(requests[0]["path"], Json(kVendors.toStdString()));
    const QUrlQuery query(QString::fromStdString(requests[0]["query"].get<std::string>()));
    QCOMPARE(query.queryItemValue(QStringLiteral("user_id")), SignedInOwner::kShop);
    // queryItemValue() gives an empty string for a missing item as well, so this check is what
    // tells an empty "q" from none.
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

    // The extra pair of braces makes "data" a list of one object; the row "data not a list" lacks
    // it, so there "data" is the object itself. A missing total reads as 0 even though one vendor
    // came.
    QTest::newRow("no total") << Json{{"status", 200}, {"body", {{"data", {{{"id", "7"}, {"name", "Solo"}}}}}}}
                              << QStringList{"Solo"} << Json(0);
    QTest::newRow("no data") << Json{{"status", 200}, {"body", {{"total", 3}}}} << QStringList{} << Json(3);
    QTest::newRow("data not a list") << Json{{"status", 200}, {"body", {{"data", {{"id", "7"}}}, {"total", 1}}}}
                                     << QStringList{} << Json(1);
    // A 503 still ends in ok() with an empty page, unlike the 404 in
    // shouldFailOnANotFoundAnswer().
    QTest::newRow("unreachable, nothing cached: the offline answer")
        << Json{{"status", 503}} << QStringList{} << Json(0);
  }

  void shouldReadWhatItCanOfAnyAnswer() {
    QFETCH(Json, rule);
    QFETCH(QStringList, names);
    QFETCH(Json, total);
    rule["path"] = kVendors.toStdString();
    // The rule is injected after init() has posted its vendors to this same path, so it can't
    // spoil the seeding.
    owner_->backend.inject(rule);

    VendorService vendors(*owner_->api);
    const VendorService::VendorPage found = QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 10));

    QVERIFY(found.ok());
    QCOMPARE(namesOf(found.value()["items"]), names);
    QCOMPARE(found.value()["total"], total);
  }

  void shouldFailOnANotFoundAnswer() {
    owner_->backend.inject({{"path", kVendors.toStdString()}, {"status", 404}});

    VendorService vendors(*owner_->api);
    const VendorService::VendorPage found = QCoro::waitFor(vendors.fetchVendors(SignedInOwner::kShop, 10));

    QVERIFY(!found.ok());
    QCOMPARE(found.error().status, std::optional<int>(404));
  }

 private:
  // Creates the vendor over HTTP, so the token decides which shop owns it. A failed QCOMPARE
  // leaves only this helper, but it marks init() as failed, and QtTest then skips the test
  // function.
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
