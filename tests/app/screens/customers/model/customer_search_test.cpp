#include "customer_search_test.h"

#include <optional>

#include <QRegularExpression>
#include <QUrlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "test_harness.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kShop = QStringLiteral("shop-1");
const QString kOrders = QStringLiteral("/api/prescriptions");

QStringList namesOf(const QList<Json>& orders) {
  QStringList names;
  for (const Json& order : orders) {
    names.append(QString::fromStdString(order.value("name", std::string())));
  }
  return names;
}

}  // namespace

CustomerSearchTest::CustomerSearchTest() = default;
CustomerSearchTest::~CustomerSearchTest() = default;

void CustomerSearchTest::initTestCase() {
  backend_ = std::make_unique<BackendProcess>();
  QVERIFY(backend_->isRunning());
  qputenv("ZZ_API_BASE_URL", backend_->baseUrl().toString().toUtf8());
  token_ = backend_->createToken(QStringLiteral("owner-1"), kShop, QStringLiteral("owner"));
  api_ = std::make_unique<ApiService>();
}

void CustomerSearchTest::init() {
  backend_->reset();
  TestHarness::resetGlobalState();
  SessionToken::set(token_);
  QVERIFY(SettingsStore::instance().set(keys::shopId, kShop));
}

void CustomerSearchTest::cleanupTestCase() {
  api_.reset();
  backend_.reset();
}

void CustomerSearchTest::addOrder(const char* name, const char* serial) {
  HttpTestClient client;
  const Json order{{"user_id", kShop.toStdString()}, {"name", name}, {"serial", serial}};
  const HttpReply reply =
      client.send("POST", backend_->url(kOrders), QByteArray::fromStdString(order.dump()),
                  {{"Authorization", "Bearer " + token_.toUtf8()}, {"Content-Type", "application/json"}});
  QCOMPARE(reply.status, 201);
}

void CustomerSearchTest::shouldAskOnlyForTheTrimmedQueryOfThreeOrMore_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("asks");
  QTest::addColumn<std::optional<QString>>("q");

  QTest::newRow("empty: the newest") << "" << true << std::optional<QString>();
  QTest::newRow("blanks only: the newest") << "   " << true << std::optional<QString>();
  QTest::newRow("one character") << "a" << false << std::optional<QString>();
  QTest::newRow("two characters") << "ab" << false << std::optional<QString>();
  QTest::newRow("two once trimmed") << "  ab " << false << std::optional<QString>();
  QTest::newRow("three, trimmed") << " abc " << true << std::optional<QString>("abc");
  QTest::newRow("a plus as typed") << "a+b" << true << std::optional<QString>("a+b");
  QTest::newRow("an ampersand and an equals sign") << "a&b=c" << true << std::optional<QString>("a&b=c");
}

void CustomerSearchTest::shouldAskOnlyForTheTrimmedQueryOfThreeOrMore() {
  QFETCH(QString, typed);
  QFETCH(bool, asks);
  QFETCH(std::optional<QString>, q);

  const QList<Json> found = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*api_, typed));

  const Json requests = backend_->receivedRequests();
  QCOMPARE(requests.size(), std::size_t{asks ? 1U : 0U});
  if (!asks) {
    QVERIFY(found.isEmpty());
    return;
  }
  QCOMPARE(requests[0]["method"], Json("GET"));
  QCOMPARE(requests[0]["path"], Json(kOrders.toStdString()));
  const QUrlQuery query(QString::fromStdString(requests[0]["query"].get<std::string>()));
  const auto value = [&](const char* key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
  QCOMPARE(value("user_id"), kShop);
  QCOMPARE(value("limit"), QStringLiteral("10"));
  QCOMPARE(value("sortBy"), QStringLiteral("created_at"));
  QCOMPARE(value("sortDir"), QStringLiteral("DESC"));
  QCOMPARE(query.hasQueryItem(QStringLiteral("q")), q.has_value());
  if (q) {
    QCOMPARE(value("q"), *q);
  }
}

void CustomerSearchTest::shouldAskNothingWithoutAShop() {
  SettingsStore::instance().remove(keys::shopId);

  const QList<Json> found = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*api_, QStringLiteral("")));

  QVERIFY(found.isEmpty());
  QCOMPARE(backend_->receivedRequests().size(), std::size_t{0});
}

void CustomerSearchTest::shouldAnswerTheTenNewestOrdersOrThoseFound() {
  const char* names[] = {"Ayesha Khan", "Bilal Ahmed", "Chloé Martin", "Dawood Khan", "Emre Yilmaz", "Farah Naz",
                         "Gul Khan",    "Hina Rauf",   "Imran Ali",    "Javed Iqbal", "Kiran Shah",  "Laila Khan"};
  int serial = 1;
  for (const char* name : names) {
    addOrder(name, QByteArray("ORD-").append(QByteArray::number(serial++)).constData());
  }

  const QList<Json> newest = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*api_, QString()));
  const QList<Json> khans = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*api_, QStringLiteral("KHAN")));
  const QList<Json> bySerial = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*api_, QStringLiteral("ord-11")));

  QCOMPARE(namesOf(newest), (QStringList{"Laila Khan", "Kiran Shah", "Javed Iqbal", "Imran Ali", "Hina Rauf",
                                         "Gul Khan", "Farah Naz", "Emre Yilmaz", "Dawood Khan", "Chloé Martin"}));
  QCOMPARE(namesOf(khans), (QStringList{"Laila Khan", "Gul Khan", "Dawood Khan", "Ayesha Khan"}));
  QCOMPARE(namesOf(bySerial), QStringList{"Kiran Shah"});
}

void CustomerSearchTest::shouldAnswerNothingForAnAnswerItCannotRead_data() {
  QTest::addColumn<Json>("body");
  QTest::addColumn<bool>("logged");

  QTest::newRow("no data") << Json{{"success", true}} << false;
  QTest::newRow("null data") << Json{{"data", nullptr}} << false;
  QTest::newRow("data not a list") << Json{{"data", {{"name", "Ayesha"}}}} << true;
  QTest::newRow("an order not an object") << Json{{"data", {{{"name", "Ayesha"}}, "Bilal"}}} << true;
  QTest::newRow("not an object") << Json::array({{{"name", "Ayesha"}}}) << true;
}

void CustomerSearchTest::shouldAnswerNothingForAnAnswerItCannotRead() {
  QFETCH(Json, body);
  QFETCH(bool, logged);
  backend_->inject({{"path", kOrders.toStdString()}, {"status", 200}, {"body", body}});
  if (logged) {
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^❌ Customer search error: ")));
  }

  QVERIFY(QCoro::waitFor(CustomerFormHelpers::searchCustomers(*api_, QStringLiteral("khan"))).isEmpty());
}
