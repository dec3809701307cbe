// The order serials of a shop: the peek shows the next one, a claim uses it up, and two
// claims never get the same one however close together they come.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QSet>
#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Anything but a JSON string turns into an empty text, so a serial that is absent or sent as a
// number shows up as an ordinary mismatch in the comparison.
QString textOf(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

} // namespace

class SerialRoutesTest : public QObject {
    Q_OBJECT

private slots:
    // One backend serves the whole class. The demo seed is needed by the test that reads the demo
    // shop's orders.
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")}); }
    // Runs before each test function and each data row. The tests rely on it, because they expect
    // the counters of their shops to stand at 1001 again.
    void init() { shops_->backend.reset(); }
    void cleanupTestCase() { shops_.reset(); }

    void shouldPeekWithoutUsingTheSerialUpAndClaimIt()
    {
        // The two order routes name their serial differently: a peek answers "nextSerial", a claim
        // answers "serial".
        const auto peek = [&] { return textOf(shops_->callAs(shops_->ownToken, "GET", "/api/serial/peek").json()["nextSerial"]); };
        const auto claim = [&] { return textOf(shops_->callAs(shops_->ownToken, "GET", "/api/serial/next").json()["serial"]); };

        // Two peeks in a row must agree, or peeking would use serials up. The claim then takes
        // exactly the 1001 that was peeked, and only that moves the peek on to 1002.
        QCOMPARE(peek(), QStringLiteral("1001"));
        QCOMPARE(peek(), QStringLiteral("1001"));
        QCOMPARE(claim(), QStringLiteral("1001"));
        QCOMPARE(peek(), QStringLiteral("1002"));
        QCOMPARE(claim(), QStringLiteral("1002"));
        // Another shop counts on its own.
        QCOMPARE(textOf(shops_->callAs(shops_->otherToken, "GET", "/api/serial/next").json()["serial"]),
            QStringLiteral("1001"));
    }

    // Repair jobs count on their own, and a claim names its serial as the peek does.
    void shouldCountRepairSerialsApartFromOrders()
    {
        // Returns the raw JSON value, so the comparisons below also require the serial to be a
        // string: a number 1001 would not equal "1001".
        const auto repairSerial = [&](const char* step) {
            return shops_->callAs(shops_->ownToken, "GET", QStringLiteral("/api/serial-repairing/") + step).json()["nextSerial"];
        };
        // An order serial is claimed first. With a shared counter the first repair peek would then
        // show 1002 instead of 1001.
        QCOMPARE(textOf(shops_->callAs(shops_->ownToken, "GET", "/api/serial/next").json()["serial"]), QStringLiteral("1001"));
        QCOMPARE(repairSerial("peek"), Json("1001"));
        QCOMPARE(repairSerial("next"), Json("1001"));
        QCOMPARE(repairSerial("next"), Json("1002"));
        QCOMPARE(repairSerial("peek"), Json("1003"));
        // Two repair claims have gone by, yet the order counter still stands one past its single
        // claim.
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", "/api/serial/peek").json()["nextSerial"], Json("1002"));
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", "/api/serial-repairing/next?user_id=shop-b").status, 403);
    }

    // The demo orders carry serials of the form the counter hands out, so that the
    // register shows the seeded orders and the ones taken later alike ("#1012", "#1013").
    void shouldContinueTheDemoShopAfterItsOrders()
    {
        const Json peek = shops_->callAs(shops_->demoToken, "GET", "/api/serial/peek?user_id=demo-owner").json();
        // Twelve seeded orders hold 1001 to 1012, so the counter has to go on at 1013.
        QCOMPARE(peek["nextSerial"], Json("1013"));
        const Json orders = shops_->callAs(shops_->demoToken, "GET", "/api/prescriptions").json()["data"];
        QSet<QString> serials;
        for (const Json& order : orders)
            serials.insert(textOf(order["serial"]));
        QSet<QString> expected;
        for (int serial = 1001; serial <= 1012; ++serial)
            expected.insert(QString::number(serial));
        QCOMPARE(serials, expected);
    }

    // Two terminals that peeked the same serial each claim their own.
    void shouldNeverHandOutOneSerialTwice()
    {
        constexpr int kClaims = 24;
        QList<QNetworkReply*> inFlight;
        // All requests are started before the first answer is awaited, so that the claims overlap.
        // Sending them one by one would not test anything about concurrent claims.
        for (int i = 0; i < kClaims; ++i)
            inFlight.append(shops_->client.start(
                "GET", shops_->backend.url("/api/serial/next?user_id=shop-a"), {}, ShopCalls::headers(shops_->ownToken)));
        QSet<QString> claimed;
        for (QNetworkReply* reply : inFlight) {
            const HttpReply answer = HttpTestClient::finish(reply);
            QCOMPARE(answer.status, 200);
            claimed.insert(textOf(answer.json()["serial"]));
        }

        // A set drops duplicates, so 24 entries mean 24 different serials. The loop below then
        // shows that they are 1001 to 1024 without a gap.
        QCOMPARE(claimed.size(), kClaims);
        for (int serial = 1001; serial < 1001 + kClaims; ++serial)
            QVERIFY2(claimed.contains(QString::number(serial)), qPrintable(QString::number(serial)));
        // After 24 claims the next free serial is 1001 + 24 = 1025.
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", "/api/serial/peek").json()["nextSerial"],
            Json(std::to_string(1001 + kClaims)));
    }

    void shouldRefuseAnotherShopOrNoSignIn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");

        // A valid token that names a foreign shop gets 403, while a request with no token at all
        // gets 401.
        QTest::newRow("peek for another shop") << "/api/serial/peek?user_id=shop-b" << true << 403;
        QTest::newRow("claim for another shop") << "/api/serial/next?user_id=shop-b" << true << 403;
        QTest::newRow("peek without a token") << "/api/serial/peek" << false << 401;
        QTest::newRow("claim without a token") << "/api/serial/next" << false << 401;
    }

    void shouldRefuseAnotherShopOrNoSignIn()
    {
        QFETCH(QString, path);
        QFETCH(bool, signedIn);
        QFETCH(int, status);

        // The unsigned branch goes through the plain client without any headers, so no token is
        // sent.
        const HttpReply reply = signedIn ? shops_->callAs(shops_->ownToken, "GET", path)
                                         : shops_->client.send("GET", shops_->backend.url(path));

        QCOMPARE(reply.status, status);
        // A refused claim uses nothing up.
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", "/api/serial/peek").json()["nextSerial"], Json("1001"));
    }

private:
    // Held by pointer so that the backend starts in initTestCase() and ends in cleanupTestCase(),
    // not with the test object itself.
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(serial_routes_test, SerialRoutesTest)
#include "serial_routes_test.moc"
