// The list of a shop's prescription orders, driven over loopback the way the order
// form's customer look-up reads it.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>
#include <QUrlQuery>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Values = QList<std::pair<QString, QString>>;

} // namespace

// Each run of a test starts from a reset backend with four orders of the shop under test and one
// of another shop, all added by POST. The search tests then read the list through list() and
// compare the names in order, so a missing, extra or misplaced order fails. One ShopCalls object,
// with its backend and tokens, serves the whole class.
class OrderRoutesTest : public QObject {
    Q_OBJECT

private slots:
    // The demo orders must still be there after the reset in init(), since the last test reads
    // them.
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")}); }

    void init()
    {
        // Qt runs init() before every data row, so without the reset the orders would pile up from
        // row to row.
        shops_->backend.reset();
        // Added in this order, so that the last is the newest.
        for (const Json& order :
            {Json {{"name", "Ayesha Khan"}, {"contact_number", "0300 1234567"}, {"serial", "ORD-7"}},
                Json {{"name", "Bilal Ahmed"}, {"whatsapp_number", "923331234567"}, {"serial", "ORD-8"}},
                Json {{"name", "Sara a+b"}, {"contact_number", ""}, {"serial", 9}},
                Json {{"name", "Chloé KHAN"}, {"serial", "ORD-10"}}})
            addOrder(shops_->ownToken, order);
        // Shares the serial ORD-7 and the word Khan with the first shop, so a search that crossed
        // shops would show an extra name. Its 201 also shows that a serial is unique within one
        // shop only.
        addOrder(shops_->otherToken, {{"name", "Khan of another shop"}, {"serial", "ORD-7"}});
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldFindTheShopsOwnOrders_data()
    {
        QTest::addColumn<Values>("query");
        QTest::addColumn<QStringList>("names");

        const Values newest {{"user_id", "shop-a"}, {"limit", "10"}, {"sortBy", "created_at"}, {"sortDir", "DESC"}};
        // Copies the base query, so the pair added for one row never reaches the next.
        const auto with = [&](const char* key, const char* value) {
            Values values = newest;
            values.append({QString::fromLatin1(key), QString::fromUtf8(value)});
            return values;
        };
        QTest::newRow("the newest first")
            << newest << QStringList {"Chloé KHAN", "Sara a+b", "Bilal Ahmed", "Ayesha Khan"};
        // Names no shop and no limit, so the token alone decides whose orders are listed.
        QTest::newRow("oldest first, direction in lower case")
            << Values {{"sortBy", "created_at"}, {"sortDir", "asc"}}
            << QStringList {"Ayesha Khan", "Bilal Ahmed", "Sara a+b", "Chloé KHAN"};
        QTest::newRow("a name in any letter case") << with("q", "khan") << QStringList {"Chloé KHAN", "Ayesha Khan"};
        QTest::newRow("a contact number") << with("q", "0300") << QStringList {"Ayesha Khan"};
        QTest::newRow("a WhatsApp number") << with("q", "92333") << QStringList {"Bilal Ahmed"};
        QTest::newRow("a serial in any letter case") << with("q", "ord-8") << QStringList {"Bilal Ahmed"};
        // Finds the order with serial 9 and also Bilal Ahmed's, whose WhatsApp number 923331234567
        // begins with a 9.
        QTest::newRow("a numeric serial") << with("q", "9") << QStringList {"Sara a+b", "Bilal Ahmed"};
        QTest::newRow("a plus arrives as typed") << with("q", "a+b") << QStringList {"Sara a+b"};
        QTest::newRow("cut to the limit") << Values {{"sortBy", "created_at"}, {"sortDir", "Desc"}, {"limit", "2"}}
                                          << QStringList {"Chloé KHAN", "Sara a+b"};
    }

    void shouldFindTheShopsOwnOrders()
    {
        QFETCH(Values, query);
        QFETCH(QStringList, names);

        const HttpReply reply = list(shops_->ownToken, query);

        QCOMPARE(reply.status, 200);
        QCOMPARE(ShopCalls::namesOf(reply.json()["data"]), names);
    }

    void shouldCountEveryMatchBeyondTheLimit()
    {
        // Two of the shop's names hold "khan": one is returned, yet the total stays 2, without the
        // other shop's Khan.
        const Json body = list(shops_->ownToken, {{"limit", "1"}, {"q", "khan"}}).json();
        QCOMPARE(body["data"].size(), std::size_t {1});
        QCOMPARE(body["pageInfo"]["total"], Json(2));
    }

    void shouldRefuseAnotherShopNamedInTheQuery()
    {
        const HttpReply reply = list(shops_->ownToken, {{"user_id", "shop-b"}, {"q", "khan"}});
        QCOMPARE(reply.status, 403);
        QCOMPARE(reply.json()["success"], Json(false));
        // Naming its own shop is accepted, so the refusal above comes from which shop is named.
        QCOMPARE(list(shops_->ownToken, {{"user_id", "shop-a"}}).status, 200);
    }

    void shouldRefuseALimitThatDoesNotRead()
    {
        QCOMPARE(list(shops_->ownToken, {{"limit", "ten"}}).status, 400);
    }

    void shouldGiveTheDemoShopADozenOrdersWithEyeData()
    {
        const Json orders = list(shops_->demoToken, {}).json()["data"];
        QCOMPARE(orders.size(), std::size_t {12});
        for (const Json& order : orders) {
            // As a SQL backend keeps it: the JSON text of the map.
            QVERIFY(order["eye_data"].is_string());
            // The answer has been parsed once already; the text inside it needs a second parse.
            const Json eyeData = Json::parse(order["eye_data"].get<std::string>());
            QVERIFY(eyeData.contains("RIGHT EYE SPH"));
            QVERIFY(eyeData.contains("LEFT EYE SPH"));
            QVERIFY(eyeData["ADD SPH"].get<std::string>().ends_with(" (Right)"));
        }
    }

private:
    // GET of the orders with the query's values percent-encoded, "+" included.
    HttpReply list(const QString& token, const Values& values)
    {
        QUrlQuery query;
        // A plus becomes %2B here. QUrlQuery would leave a bare one as it is, and a server may
        // read that as a blank.
        for (const auto& [key, value] : values)
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        const QString path = QStringLiteral("/api/prescriptions")
            + (values.isEmpty() ? QString() : '?' + query.toString(QUrl::FullyEncoded));
        return shops_->callAs(token, "GET", path);
    }

    // A failed check returns from this helper only, but as it is called from init(), Qt then skips
    // the test function.
    void addOrder(const QString& token, const Json& order)
    {
        QCOMPARE(shops_->callAs(token, "POST", "/api/prescriptions", order).status, 201);
    }

    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(order_routes_test, OrderRoutesTest)
#include "order_routes_test.moc"
