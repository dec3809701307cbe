// How long a bearer token of the local backend lasts: until its lifetime is over, until
// its session logs out, or until its account is disabled.

#include "backend_process.h"
#include "demo_seed.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using shop_backend::DemoSeed;

// A backend with the demo shop; its staff member signs in at the staff login.
struct DemoShop {
    // Must stay declared before ownerToken, whose initializer calls createToken() on it; members
    // are initialized in the order of their declaration.
    BackendProcess backend;
    HttpTestClient client;
    // Made by the backend helper without a login, so the owner can go on changing the staff
    // account while staff sessions end.
    QString ownerToken = backend.createToken(utf8Text(DemoSeed::ownerId), utf8Text(DemoSeed::tenantId), "owner");

    // The seed flag is put in front of whatever a test adds, because the ids and credentials used
    // below belong to the seeded shop.
    explicit DemoShop(const QStringList& arguments = {})
        : backend(QStringList {"--seed-demo"} + arguments)
    {
    }

    // A null body is sent as an empty payload, not as the text "null".
    HttpReply call(const QString& token, const QByteArray& method, const QString& path, const Json& body = nullptr)
    {
        const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        return client.send(method, backend.url(path), payload, {{"Authorization", "Bearer " + token.toUtf8()}});
    }
    HttpReply logInStaff()
    {
        const Json credentials {{"email", DemoSeed::staffEmail}, {"password", DemoSeed::staffPassword}};
        return client.send("POST", backend.url("/api/users/login"), QByteArray::fromStdString(credentials.dump()));
    }
    // Each call is a new login and so a new session. A refused login yields an empty token.
    QString staffToken() { return QString::fromStdString(logInStaff().json().value("token", std::string())); }
    // Probes a token with a harmless read: 200 while its session lives, 401 once it has ended.
    int readStatus(const QString& token) { return call(token, "GET", "/api/prescriptions").status; }
    HttpReply setStaffDisabled(bool disabled)
    {
        return call(ownerToken, "PUT", "/api/users/" + utf8Text(DemoSeed::staffId), {{"disabled", disabled}});
    }
};

} // namespace

class SessionsTest : public QObject {
    Q_OBJECT

private slots:
    void shouldRefuseATokenOnceItsLifetimeIsOver()
    {
        // Long enough for a sanitizer build on a busy machine to sign in and read once.
        DemoShop shop({"--token-lifetime", "15"});
        const QString token = shop.staffToken();

        QCOMPARE(shop.readStatus(token), 200);
        // Polls with the same token until it is refused, for up to three times its lifetime. Since
        // every poll uses the token, this also shows that use does not prolong it.
        QTRY_COMPARE_WITH_TIMEOUT(shop.readStatus(token), 401, 45000);
        // A fresh login still works, so it was the token that ran out and not the account.
        QCOMPARE(shop.readStatus(shop.staffToken()), 200);
    }

    void shouldEndOnlyTheSessionThatLogsOut()
    {
        DemoShop shop;
        // Two logins of the same account, so that ending one session can be told apart from ending
        // all of them.
        const QString counter = shop.staffToken();
        const QString office = shop.staffToken();

        const HttpReply loggedOut = shop.call(counter, "POST", "/api/users/logout");

        QCOMPARE(loggedOut.status, 200);
        QCOMPARE(loggedOut.json(), Json({{"success", true}}));
        QCOMPARE(shop.readStatus(counter), 401);
        // An ended session cannot even log out again: the token is refused before anything else.
        QCOMPARE(shop.call(counter, "POST", "/api/users/logout").status, 401);
        QCOMPARE(shop.readStatus(office), 200);
    }

    void shouldEndEverySessionOfADisabledAccountUntilItIsEnabled()
    {
        DemoShop shop;
        const QString counter = shop.staffToken();
        const QString office = shop.staffToken();

        QCOMPARE(shop.setStaffDisabled(true).status, 200);

        QCOMPARE(shop.readStatus(counter), 401);
        QCOMPARE(shop.readStatus(office), 401);
        // Answered as a wrong password is: the answer tells nobody that the password was right.
        const HttpReply refused = shop.logInStaff();
        QCOMPARE(refused.status, 401);
        QCOMPARE(refused.json()["code"], Json("INVALID_PASSWORD"));
        QVERIFY(!refused.json().contains("token"));
        // The owner belongs to the same shop and keeps their session; only the disabled account is
        // shut out.
        QCOMPARE(shop.readStatus(shop.ownerToken), 200);

        QCOMPARE(shop.setStaffDisabled(false).status, 200);
        // Enabling the account does not bring its old sessions back. The staff member has to log
        // in again, as the next line does.
        QCOMPARE(shop.readStatus(counter), 401);
        QCOMPARE(shop.readStatus(shop.staffToken()), 200);
    }

    void shouldRefuseADisabledFlagThatIsNotABoolean()
    {
        DemoShop shop;
        const QString token = shop.staffToken();

        // A text where a boolean belongs must not be read as true. The token still working
        // afterwards shows that the account was left enabled.
        const HttpReply refused
            = shop.call(shop.ownerToken, "PUT", "/api/users/" + utf8Text(DemoSeed::staffId), {{"disabled", "yes"}});

        QCOMPARE(refused.status, 400);
        QCOMPARE(shop.readStatus(token), 200);
    }
};

ZZ_TEST_GUILESS_MAIN(sessions_test, SessionsTest)
#include "sessions_test.moc"
