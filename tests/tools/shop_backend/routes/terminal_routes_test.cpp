// The backend paths of till terminals, the supplier ledger and answers that are not JSON,
// driven over loopback the way the application calls them.

#include "backend_process.h"
#include "staff_pages.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QTest>
#include <csignal>
#include <utility>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// dump() writes compact UTF-8, and ordered_json keeps members in the order they were written, so
// the bytes sent follow the literal in the test.
QByteArray body(const Json& value)
{
    return QByteArray::fromStdString(value.dump());
}

// A running backend with a client per account.
struct Shops {
    // Each test builds its own Shops and so its own backend, which is why the tests can expect
    // numbering to begin at T01. The backend is declared before the client, so it is destroyed
    // after it.
    BackendProcess backend;
    HttpTestClient client;

    // A null payload, which is the default, goes out as an empty body. An empty object is not null
    // and is sent as "{}", so JSON null itself cannot be sent through here.
    HttpReply call(const QString& token, const QByteArray& method, const QString& path, const Json& payload = nullptr)
    {
        const QByteArray bytes = payload.is_null() ? QByteArray() : body(payload);
        return client.send(method, backend.url(path), bytes, {{"Authorization", "Bearer " + token.toUtf8()}});
    }

    // Sends no Authorization header, unlike call(). A failed QCOMPARE returns from this helper
    // only, so the test is marked failed but goes on to its next statement.
    void control(const QString& path, const Json& payload)
    {
        QCOMPARE(client.send("POST", backend.url(path), body(payload)).status, 200);
    }

    // The user id is derived from the shop, so "shop-a" gives "owner-of-shop-a"; the shift test
    // repeats that id as opened_by_id. Tests call this several times for one shop and get a token
    // for the same user each time.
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
    // The third call repeats dev-1 after dev-2 has taken T02, so its T01 shows that registering
    // again returns the old number. Shop-b uses the same device id to show that shops neither
    // share a count nor clash over ids.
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

        // The user_id matches the caller's shop, so the missing device is the one thing left to
        // refuse.
        QTest::newRow("no device") << Json({{"user_id", "shop-a"}}) << 400;
        QTest::newRow("empty device") << registration("shop-a", "") << 400;
        QTest::newRow("not an object") << Json::array({"dev-1"}) << 400;
        // This body is well formed, but the token belongs to shop-a, so the answer is 403 and not
        // 400.
        QTest::newRow("another shop") << registration("shop-b", "dev-1") << 403;
    }

    void shouldRefuseARegistrationItCannotFile()
    {
        QFETCH(Json, payload);
        QFETCH(int, expectedStatus);
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));

        const HttpReply reply = shops.call(token, "POST", "/api/device/register", payload);
        // A good registration follows the refused one. It must get T01; T02 would mean that the
        // refused request had used up a number.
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
        // A different device is registered after the reset on purpose: dev-1 would get T01 whether
        // or not it was remembered, while dev-2 gets T01 only if the count began again. The token
        // made before the reset is used here too.
        const HttpReply after = shops.call(token, "POST", "/api/device/register", registration("shop-a", "dev-2"));

        QCOMPARE(before.json()["prefix"], Json("T01"));
        QCOMPARE(after.json()["prefix"], Json("T01"));
    }

    void shouldTellTheTillWhetherTheCallerManagesIt_data()
    {
        QTest::addColumn<QString>("accountType");
        QTest::addColumn<Json>("policy");
        QTest::addColumn<bool>("expectedManager");

        QTest::newRow("owner") << QStringLiteral("owner") << Json::object() << true;
        QTest::newRow("admin") << QStringLiteral("admin") << Json::object() << true;
        QTest::newRow("staff") << QStringLiteral("staff") << Json::object() << false;
        // The account type alone does not decide: a staff account whose policy holds is_approver
        // as the number 1 counts as a manager. The next row holds the text "yes" in the same
        // member, and that does not count.
        QTest::newRow("approving staff") << QStringLiteral("staff") << Json({{"is_approver", 1}}) << true;
        QTest::newRow("staff approving as text") << QStringLiteral("staff") << Json({{"is_approver", "yes"}}) << false;
    }

    void shouldTellTheTillWhetherTheCallerManagesIt()
    {
        QFETCH(QString, accountType);
        QFETCH(Json, policy);
        QFETCH(bool, expectedManager);
        Shops shops;
        const QString token = shops.backend.createToken(QStringLiteral("someone"), QStringLiteral("shop-a"), accountType);
        // Only the staff rows are granted the POS page, by the shop's owner and before the
        // bootstrap is asked for; the owner and admin rows must get their 200 without a grant.
        if (accountType == QLatin1String("staff"))
            grantStaffPages(shops.backend, shops.owner(QStringLiteral("shop-a")), QStringLiteral("someone"), {"POS"});
        shops.control("/__test/till/staff", {{"tenant_id", "shop-a"}, {"user_id", "someone"}, {"policy", policy}});
        // The owner registers dev-1 first because the bootstrap request below names it as its
        // terminal.
        shops.call(shops.owner(QStringLiteral("shop-a")), "POST", "/api/device/register", registration("shop-a", "dev-1"));

        const HttpReply reply = shops.call(token, "GET", "/api/pos/bootstrap?user_id=shop-a&terminal_id=dev-1");

        QCOMPARE(reply.status, 200);
        // The query's user_id is the shop, yet staff_id must be "someone", the user the token was
        // made for. The whole object is compared, so an additional member would fail the row too.
        QCOMPARE(reply.json()["me"], Json({{"staff_id", "someone"}, {"is_manager", expectedManager}}));
    }

    void shouldGiveTheTillItsStaffSettingsTerminalAndOpenShift()
    {
        Shops shops;
        const QString owner = shops.owner(QStringLiteral("shop-a"));
        // The policy sets two members and leaves max_discount_pct out, so that the checks below
        // can tell a stored null from a limit that was never set.
        shops.control("/__test/till/staff",
            {{"tenant_id", "shop-a"}, {"user_id", "sam"}, {"name", "Sam"}, {"pin", "1357"},
                {"policy", {{"max_cash_out_amount", nullptr}, {"is_approver", 1}}}});
        // last_z_seq is set for the shop, but the bootstrap must hand it out inside the terminal
        // object, next to the terminal's own last number.
        shops.control("/__test/till/shop",
            {{"tenant_id", "shop-a"}, {"settings", {{"variance_note_threshold", 5}}}, {"last_z_seq", 7}});
        shops.call(owner, "POST", "/api/device/register", registration("shop-a", "dev-1"));
        const HttpReply labelled
            = shops.call(owner, "PUT", "/api/pos/terminals/dev-1", {{"user_id", "shop-a"}, {"label", "Front desk"}});
        // Some members come back under other names: opening_float 25.5 as opening_balance,
        // opened_by_name as opened_by, and terminal_seq 12 as the terminal's last_terminal_seq.
        // 25.5 has an exact binary form, so comparing it for equality is sound.
        const Json open {{"user_id", "shop-a"}, {"shift_uuid", "s-1"}, {"terminal_id", "dev-1"},
            {"opened_by_id", "owner-of-shop-a"}, {"opened_by_name", "Olga"}, {"opening_float", 25.5},
            {"client_opened_at", "2026-12-01T09:00:00+05:00"}, {"business_date", "2026-12-01"}, {"terminal_seq", 12}};
        QCOMPARE(shops.call(owner, "POST", "/api/pos/shifts/open", open).status, 200);

        const Json bootstrap = shops.call(owner, "GET", "/api/pos/bootstrap?user_id=shop-a&terminal_id=dev-1").json();

        QCOMPARE(labelled.status, 200);
        QCOMPARE(bootstrap["settings"], Json({{"variance_note_threshold", 5}}));
        QCOMPARE(bootstrap["terminal"],
            Json({{"id", "dev-1"}, {"label", "Front desk"}, {"number", 1}, {"last_terminal_seq", 12},
                {"last_z_seq", 7}}));
        QCOMPARE(bootstrap["open_shift"]["shift_uuid"], Json("s-1"));
        QCOMPARE(bootstrap["open_shift"]["opening_balance"], Json(25.5));
        QCOMPARE(bootstrap["open_shift"]["opened_by"], Json("Olga"));
        const Json staff = bootstrap["staff"];
        // The list holds the owner as well as sam. The checks go by position, so they also fix the
        // order: the owner at 0, sam at 1.
        QCOMPARE(staff.size(), 2u);
        QCOMPARE(staff[1]["staff_id"], Json("sam"));
        QCOMPARE(staff[1]["name"], Json("Sam"));
        QCOMPARE(staff[1]["role"], Json("staff"));
        // An explicit null must come back as null and not be replaced by a default. The member has
        // to be present, since staff is const and subscripting a const Json with an absent key is
        // undefined.
        QCOMPARE(staff[1]["policy"]["max_cash_out_amount"], Json());
        QCOMPARE(staff[1]["policy"]["is_approver"], Json(1));
        // This member was not in sam's policy, so 10 is the value the backend fills in.
        QCOMPARE(staff[1]["policy"]["max_discount_pct"], Json(10));
        QCOMPARE(staff[0]["role"], Json("owner"));
        // Sam was stored with a PIN, so the whole answer is searched as text: a pbkdf2 hash would
        // be found under whichever member it appeared.
        QVERIFY(bootstrap.dump().find("pbkdf2") == std::string::npos);
    }

    // Each shop numbers its terminals 1, 2, ... as they register. A terminal keeps its number
    // across a restart, a new one after it takes the next, and the till and the audit hear
    // the same number.
    void shouldNumberEachShopsTerminalsAsTheyRegister()
    {
        Shops shops;
        const QString owner = shops.owner(QStringLiteral("shop-a"));
        // The repeated dev-1 must not use up a number. Three calls leave two terminals, so the
        // next device gets T03 and not T04.
        for (const char* device : {"dev-1", "dev-2", "dev-1"})
            QCOMPARE(shops.call(owner, "POST", "/api/device/register", registration("shop-a", device)).status, 200);
        QCOMPARE(shops.call(shops.owner(QStringLiteral("shop-b")), "POST", "/api/device/register",
                     registration("shop-b", "dev-9"))
                     .status,
            200);
        // The backend has to end with exit code 0 on SIGTERM before it is started again. The owner
        // token made earlier is used after the restart, so it has to outlive the process as the
        // numbers do.
        QCOMPARE(shops.backend.stop(SIGTERM), 0);
        shops.backend.restart();
        const HttpReply third = shops.call(owner, "POST", "/api/device/register", registration("shop-a", "dev-3"));

        QCOMPARE(third.json()["prefix"], Json("T03"));
        // Only the first element spells out std::pair; the list's type is deduced from it and the
        // bare braces after it convert to that type.
        for (const auto& [device, number] : {std::pair {"dev-1", 1}, {"dev-2", 2}, {"dev-3", 3}}) {
            const QString bootstrap = QStringLiteral("/api/pos/bootstrap?terminal_id=") + QLatin1String(device);
            QCOMPARE(shops.call(owner, "GET", bootstrap).json()["terminal"]["number"], Json(number));
        }
        // The labels are empty strings and not null, because no terminal was named in this test.
        QCOMPARE(shops.call(owner, "GET", "/api/pos/audit/filters?user_id=shop-a").json()["terminals"],
            Json::parse(R"([{"terminal_id": "dev-1", "label": "", "number": 1},
                            {"terminal_id": "dev-2", "label": "", "number": 2},
                            {"terminal_id": "dev-3", "label": "", "number": 3}])"));
        QCOMPARE(shops.call(shops.owner(QStringLiteral("shop-b")), "GET", "/api/pos/bootstrap?terminal_id=dev-9")
                     .json()["terminal"]["number"],
            Json(1));
    }

    void shouldLetOnlyAManagerNameTheCounter()
    {
        Shops shops;
        const QString owner = shops.owner(QStringLiteral("shop-a"));
        const QString staff = shops.backend.createToken(QStringLiteral("sam"), QStringLiteral("shop-a"), QStringLiteral("staff"));
        // With the POS page granted, what sam still lacks is the manager's right, and the code
        // NOT_A_MANAGER below confirms that this was the reason for the refusal.
        grantStaffPages(shops.backend, owner, QStringLiteral("sam"), {"POS"});
        shops.call(owner, "POST", "/api/device/register", registration("shop-a", "dev-1"));

        const HttpReply refused
            = shops.call(staff, "PUT", "/api/pos/terminals/dev-1", {{"user_id", "shop-a"}, {"label", "Mine"}});
        // dev-2 was never registered, so even the owner gets 403 for it.
        const HttpReply unknown
            = shops.call(owner, "PUT", "/api/pos/terminals/dev-2", {{"user_id", "shop-a"}, {"label", "Back"}});
        // Read after both attempts, so the empty label checked below shows that "Mine" was not
        // stored despite the refusal. Json() is null: no shift was opened, so there is no last
        // number yet.
        const Json terminal
            = shops.call(owner, "GET", "/api/pos/bootstrap?terminal_id=dev-1").json()["terminal"];

        QCOMPARE(refused.status, 422);
        QCOMPARE(refused.json()["code"], Json("NOT_A_MANAGER"));
        QCOMPARE(unknown.status, 403);
        QCOMPARE(terminal["label"], Json(""));
        QCOMPARE(terminal["last_terminal_seq"], Json());
        QCOMPARE(terminal["last_z_seq"], Json());
    }

    void shouldKeepSupplierLedgerEntriesApartFromSuppliers()
    {
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));

        // The ledger takes entries for a supplier of the shop only.
        const Json supplier = shops.call(token, "POST", "/api/vendors", {{"name", "Lens Lab"}}).json()["data"];

        const HttpReply created = shops.call(token, "POST", "/api/vendors/ledger",
            {{"vendor_id", supplier["id"]}, {"serial", "S-1"}, {"transaction_type", "Purchase"}, {"amount", 5}});

        QCOMPARE(created.status, 201);
        // The id must be a JSON string, as get<std::string>() throws on another type.
        const QString ledger = "/api/vendors/" + QString::fromStdString(supplier["id"].get<std::string>()) + "/ledger";
        QCOMPARE(shops.call(token, "GET", ledger).json()["data"].size(), 1u);
        // The supplier list is read after the ledger entry was made. A second element here would
        // mean that the entry had been filed among the suppliers.
        const Json suppliers = shops.call(token, "GET", "/api/vendors").json()["data"];
        QCOMPARE(suppliers.size(), 1u);
        QCOMPARE(suppliers[0]["name"], Json("Lens Lab"));
    }

    void shouldAnswerAnInjectedTextAsItStands()
    {
        Shops shops;
        const QString token = shops.owner(QStringLiteral("shop-a"));
        // The injected text is not JSON although its status is 200, so the check below compares
        // the raw bytes and does not call json().
        shops.backend.inject({{"path", "/api/sales"}, {"status", 200}, {"raw_body", "<html>proxy</html>"}});

        const HttpReply reply = shops.call(token, "GET", "/api/sales");

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, QByteArray("<html>proxy</html>"));
    }
};

ZZ_TEST_GUILESS_MAIN(terminal_routes_test, TerminalRoutesTest)
#include "terminal_routes_test.moc"
