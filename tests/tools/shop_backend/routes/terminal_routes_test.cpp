// The backend paths of till terminals, the supplier ledger and answers that are not JSON,
// driven over loopback the way the application calls them.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QTest>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

QByteArray body(const Json& value)
{
    return QByteArray::fromStdString(value.dump());
}

// A running backend with a client per account.
struct Shops {
    BackendProcess backend;
    HttpTestClient client;

    HttpReply call(const QString& token, const QByteArray& method, const QString& path, const Json& payload = nullptr)
    {
        const QByteArray bytes = payload.is_null() ? QByteArray() : body(payload);
        return client.send(method, backend.url(path), bytes, {{"Authorization", "Bearer " + token.toUtf8()}});
    }

    QString owner(const QString& shop)
    {
        return backend.createToken(QStringLiteral("owner-of-") + shop, shop, QStringLiteral("owner"));
    }
};

Json registration(const char* shop, const char* device)
{
    return {{"user_id", shop}, {"device_id", device}};
}

} // namespace

class TerminalRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void shouldGiveEachDeviceOfAShopItsOwnPrefix()
    {
        Shops shops;
        const QString shopA = shops.owner(QStringLiteral("shop-a"));
        const QString shopB = shops.owner(QStringLiteral("shop-b"));

        const HttpReply first = shops.call(shopA, "POST", "/api/device/register", registration("shop-a", "dev-1"));
        const HttpReply second = shops.call(shopA, "POST", "/api/device/register", registration("shop-a", "dev-2"));
        const HttpReply again = shops.call(shopA, "POST", "/api/device/register", registration("shop-a", "dev-1"));
        const HttpReply otherShop = shops.call(shopB, "POST", "/api/device/register", registration("shop-b", "dev-1"));

        QCOMPARE(first.status, 200);
        QCOMPARE(first.json(), Json({{"success", true}, {"prefix", "T01"}}));
        QCOMPARE(second.json()["prefix"], Json("T02"));
        QCOMPARE(again.json()["prefix"], Json("T01"));
        QCOMPARE(otherShop.json()["prefix"], Json("T01"));
    }

    void shouldRefuseARegistrationItCannotFile_data()
    {
        QTest::addColumn<Json>("payload");
        QTest::addColumn<int>("expectedStatus");

        QTest::newRow("no device") << Json({{"user_id", "shop-a"}}) << 400;
        QTest::newRow("empty device") << registration("shop-a", "") << 400;
        QTest::newRow("not an object") << Json::array({"dev-1"}) << 400;
        QTest::newRow("another shop") << registration("shop-b", "dev-1") << 403;
    }

    void shouldRefuseARegistrationItCannotFile()
    {
        QFETCH(Json, payload);
        QFETCH(int, expectedStatus);
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));

        const HttpReply reply = shops.call(token, "POST", "/api/device/register", payload);
        const HttpReply next = shops.call(token, "POST", "/api/device/register", registration("shop-a", "dev-9"));

        QCOMPARE(reply.status, expectedStatus);
        QCOMPARE(reply.json()["success"], Json(false));
        QCOMPARE(next.json()["prefix"], Json("T01"));
    }

    void shouldForgetTerminals_onReset()
    {
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));
        const HttpReply before = shops.call(token, "POST", "/api/device/register", registration("shop-a", "dev-1"));

        shops.backend.reset();
        const HttpReply after = shops.call(token, "POST", "/api/device/register", registration("shop-a", "dev-2"));

        QCOMPARE(before.json()["prefix"], Json("T01"));
        QCOMPARE(after.json()["prefix"], Json("T01"));
    }

    void shouldTellTheTillWhetherTheCallerManagesIt_data()
    {
        QTest::addColumn<QString>("accountType");
        QTest::addColumn<bool>("expectedManager");

        QTest::newRow("owner") << QStringLiteral("owner") << true;
        QTest::newRow("admin") << QStringLiteral("admin") << true;
        QTest::newRow("staff") << QStringLiteral("staff") << false;
    }

    void shouldTellTheTillWhetherTheCallerManagesIt()
    {
        QFETCH(QString, accountType);
        QFETCH(bool, expectedManager);
        Shops shops;
        const QString token = shops.backend.createToken(QStringLiteral("someone"), QStringLiteral("shop-a"), accountType);

        const HttpReply reply = shops.call(token, "GET", "/api/pos/bootstrap");

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json(),
            Json({{"success", true}, {"me", {{"is_manager", expectedManager}}}, {"last_terminal_seq", nullptr},
                {"last_z_seq", nullptr}}));
    }

    void shouldKeepSupplierLedgerEntriesApartFromSuppliers()
    {
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));

        // The ledger takes entries for a supplier of the shop only.
        const Json supplier = shops.call(token, "POST", "/api/vendors", {{"name", "Lens Lab"}}).json()["data"];

        const HttpReply created
            = shops.call(token, "POST", "/api/vendors/ledger", {{"vendor_id", supplier["_id"]}, {"serial", "S-1"}});

        QCOMPARE(created.status, 201);
        QCOMPARE(shops.call(token, "GET", "/api/vendors/ledger").json()["data"].size(), 1u);
        const Json suppliers = shops.call(token, "GET", "/api/vendors").json()["data"];
        QCOMPARE(suppliers.size(), 1u);
        QCOMPARE(suppliers[0]["name"], Json("Lens Lab"));
    }

    void shouldAnswerAnInjectedTextAsItStands()
    {
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));
        shops.backend.inject({{"path", "/api/sales"}, {"status", 200}, {"raw_body", "<html>proxy</html>"}});

        const HttpReply reply = shops.call(token, "GET", "/api/sales");

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray("<html>proxy</html>"));
    }
};

ZZ_TEST_GUILESS_MAIN(terminal_routes_test, TerminalRoutesTest)
#include "terminal_routes_test.moc"
