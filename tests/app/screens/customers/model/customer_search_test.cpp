/*
 * Runs the customer look-up through a signed-in owner that is created once for the class and reset
 * before each test. A test adds orders by POST or injects a ready answer, then runs the look-up
 * coroutine to its end with QCoro::waitFor. It compares the orders returned or the requests the
 * backend received, and those request counts rely on the reset between tests.
 */
#include "customer_search_test.h"

#include <optional>

#include <QRegularExpression>
#include <QUrlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "signed_in_owner.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kOrders = QStringLiteral("/api/prescriptions");

// Keeps the order of the list. A missing name becomes an empty text, but a name of another type,
// such as null, makes value() throw.
QStringList namesOf(const QList<Json>& orders) {
  QStringList names;
  for (const Json& order : orders) {
    names.append(QString::fromStdString(order.value("name", std::string())));
  }
  return names;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SignedInOwner, and the unique_ptr needs the complete type to delete it.
CustomerSearchTest::CustomerSearchTest() = default;
CustomerSearchTest::~CustomerSearchTest() = default;

void CustomerSearchTest::initTestCase() { owner_ = std::make_unique<SignedInOwner>(); }

void CustomerSearchTest::init() { owner_->reset(); }

void CustomerSearchTest::cleanupTestCase() { owner_.reset(); }

// Stores the order under the same shop that the look-up sends as user_id. The check for 201 makes
// a refused order show up here and not later as a missing result.
void CustomerSearchTest::addOrder(const char* name, const char* serial) {
  const Json order{{"user_id", SignedInOwner::kShop.toStdString()}, {"name", name}, {"serial", serial}};
  QCOMPARE(owner_->send("POST", kOrders, order).status, 201);
}

void CustomerSearchTest::shouldAskOnlyForTheTrimmedQueryOfThreeOrMore_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("asks");
  // An empty optional means that the request must carry no "q" at all, which is not the same as an
  // empty one.
  QTest::addColumn<std::optional<QString>>("q");

  QTest::newRow("empty: the newest") << "" << true << std::optional<QString>();
  QTest::newRow("blanks only: the newest") << "   " << true << std::optional<QString>();
  QTest::newRow("one character") << "a" << false << std::optional<QString>();
  QTest::newRow("two characters") << "ab" << false << std::optional<QString>();
  // Trimming comes before counting: five characters are typed, two remain, so nothing is asked.
  QTest::newRow("two once trimmed") << "  ab " << false << std::optional<QString>();
  QTest::newRow("three, trimmed") << " abc " << true << std::optional<QString>("abc");
  QTest::newRow("a plus as typed") << "a+b" << true << std::optional<QString>("a+b");
  // These characters have a meaning in a query string. Sent unescaped, "a&b=c" would arrive as q=a
  // and a second item b=c.
  QTest::newRow("an ampersand and an equals sign") << "a&b=c" << true << std::optional<QString>("a&b=c");
}

void CustomerSearchTest::shouldAskOnlyForTheTrimmedQueryOfThreeOrMore() {
  QFETCH(QString, typed);
  QFETCH(bool, asks);
  QFETCH(std::optional<QString>, q);

  const QList<Json> found = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*owner_->api, typed));

  const Json requests = owner_->backend.receivedRequests();
  // The requests are counted because an empty list alone could also be the answer to a request
  // that found nothing.
  QCOMPARE(requests.size(), std::size_t{asks ? 1U : 0U});
  if (!asks) {
    QVERIFY(found.isEmpty());
    return;
  }
  QCOMPARE(requests[0]["method"], Json("GET"));
  QCOMPARE(requests[0]["path"], Json(kOrders.toStdString()));
  const QUrlQuery query(QString::fromStdString(requests[0]["query"].get<std::string>()));
  // Full decoding turns escapes such as %26 back into the character, so values compare as typed.
  const auto value = [&](const char* key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
  QCOMPARE(value("user_id"), SignedInOwner::kShop);
  QCOMPARE(value("limit"), QStringLiteral("10"));
  QCOMPARE(value("sortBy"), QStringLiteral("created_at"));
  QCOMPARE(value("sortDir"), QStringLiteral("DESC"));
  QCOMPARE(query.hasQueryItem(QStringLiteral("q")), q.has_value());
  if (q) {
    QCOMPARE(value("q"), *q);
  }
}

void CustomerSearchTest::shouldAskNothingWithoutAShop() {
  // An empty query normally asks for the newest orders, so here it is the missing shop that stops
  // the request.
  SettingsStore::instance().remove(keys::shopId);

  const QList<Json> found = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*owner_->api, QStringLiteral("")));

  QVERIFY(found.isEmpty());
  QCOMPARE(owner_->backend.receivedRequests().size(), std::size_t{0});
}

void CustomerSearchTest::shouldAnswerTheTenNewestOrdersOrThoseFound() {
  // Twelve orders against a limit of ten: the two oldest, Ayesha Khan and Bilal Ahmed, must drop
  // out of the newest list.
  const char* names[] = {"Ayesha Khan", "Bilal Ahmed", "Chloé Martin", "Dawood Khan", "Emre Yilmaz", "Farah Naz",
                         "Gul Khan",    "Hina Rauf",   "Imran Ali",    "Javed Iqbal", "Kiran Shah",  "Laila Khan"};
  int serial = 1;
  for (const char* name : names) {
    // The order of adding sets the age, and the serial counts along: Kiran Shah is the eleventh
    // and gets ORD-11. The temporary byte array lives until addOrder() returns, so its pointer
    // stays valid for the call.
    addOrder(name, QByteArray("ORD-").append(QByteArray::number(serial++)).constData());
  }

  const QList<Json> newest = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*owner_->api, QString()));
  // Case is ignored. Ayesha Khan is found although she is not among the ten newest, so the search
  // covers more than that list.
  const QList<Json> khans = QCoro::waitFor(CustomerFormHelpers::searchCustomers(*owner_->api, QStringLiteral("KHAN")));
  const QList<Json> bySerial =
      QCoro::waitFor(CustomerFormHelpers::searchCustomers(*owner_->api, QStringLiteral("ord-11")));

  QCOMPARE(namesOf(newest), (QStringList{"Laila Khan", "Kiran Shah", "Javed Iqbal", "Imran Ali", "Hina Rauf",
                                         "Gul Khan", "Farah Naz", "Emre Yilmaz", "Dawood Khan", "Chloé Martin"}));
  QCOMPARE(namesOf(khans), (QStringList{"Laila Khan", "Gul Khan", "Dawood Khan", "Ayesha Khan"}));
  QCOMPARE(namesOf(bySerial), QStringList{"Kiran Shah"});
}

void CustomerSearchTest::shouldAnswerNothingForAnAnswerItCannotRead_data() {
  QTest::addColumn<Json>("body");
  // Missing or null data quietly gives an empty list, while data of the wrong shape is also
  // logged.
  QTest::addColumn<bool>("logged");

  QTest::newRow("no data") << Json{{"success", true}} << false;
  QTest::newRow("null data") << Json{{"data", nullptr}} << false;
  QTest::newRow("data not a list") << Json{{"data", {{"name", "Ayesha"}}}} << true;
  // One unreadable entry empties the whole answer, including the readable order before it.
  QTest::newRow("an order not an object") << Json{{"data", {{{"name", "Ayesha"}}, "Bilal"}}} << true;
  QTest::newRow("not an object") << Json::array({{{"name", "Ayesha"}}}) << true;
}

void CustomerSearchTest::shouldAnswerNothingForAnAnswerItCannotRead() {
  QFETCH(Json, body);
  QFETCH(bool, logged);
  owner_->backend.inject({{"path", kOrders.toStdString()}, {"status", 200}, {"body", body}});
  if (logged) {
    // Must be set up before the look-up. It also fails the test if the message never comes, so the
    // log line is required and not merely tolerated.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^❌ Customer search error: ")));
  }

  // The query has more than three characters, so a request is really made and meets the injected
  // answer.
  QVERIFY(QCoro::waitFor(CustomerFormHelpers::searchCustomers(*owner_->api, QStringLiteral("khan"))).isEmpty());
}
