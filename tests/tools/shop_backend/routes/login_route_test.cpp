// The staff login of the local backend and the demo accounts that sign in, driven over
// loopback the way the sign-in screen uses them.

#include "account_store.h"
#include "backend_process.h"
#include "database.h"
#include "demo_seed.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "password_hash.h"

#include <QTest>

#include <algorithm>
#include <memory>

#include "firebase_test_token.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using shop_backend::DemoSeed;

// Used both to send the logins and to find them again in the backend's record of received
// requests.
const QString loginPath = QStringLiteral("/api/users/login");
// The password of "kim", "ali" and "sam". It is also put into a shop record below, to see that the
// login answer leaves it out.
constexpr const char* counterPassword = "counter-pass";

QByteArray payload(const Json& body)
{
    return QByteArray::fromStdString(body.dump());
}

HttpTestClient::Headers bearer(const std::string& token)
{
    return {{"Authorization", "Bearer " + QByteArray::fromStdString(token)}};
}

// The demo shop, plus accounts the demo lacks, written straight into the backend's file:
//   "lens-hub": owner "olga" (no e-mail), staff "kim", admin "ali", and staff "pin"
//               without a password
//   "solo":     staff "sam" and no owner
struct LoginBackend {
    // The backend has to be running before the constructor's body, which asks it for the path of
    // its database file.
    BackendProcess backend {{"--seed-demo"}};
    HttpTestClient client;

    // Opens the file of the running backend through a connection of its own, which closes when the
    // constructor ends. The accounts are written once for the whole test class, so the tests rely
    // on them outlasting the reset before each test. One hash serves three accounts, and
    // `std::nullopt` leaves an account without a password.
    LoginBackend()
    {
        shop_backend::Database database(backend.databasePath().toStdString());
        shop_backend::AccountStore accounts(database);
        const std::string hash = shop_backend::PasswordHash::make(counterPassword);
        accounts.addTenantIfMissing("lens-hub", "Lens Hub");
        accounts.addTenantIfMissing("solo", "Solo Optics");
        accounts.addUserIfMissing({"olga", "lens-hub", "", "Olga", "owner", std::nullopt});
        accounts.addUserIfMissing({"kim", "lens-hub", "kim@lens.test", "Kim Lee", "staff", hash});
        accounts.addUserIfMissing({"ali", "lens-hub", "ali@lens.test", "Ali Noor", "admin", hash});
        accounts.addUserIfMissing({"pin", "lens-hub", "pin@lens.test", "Pin Only", "staff", std::nullopt});
        accounts.addUserIfMissing({"sam", "solo", "sam@solo.test", "Sam Solo", "staff", hash});
    }

    // Sends the bytes as given, so a test can send a body that is not JSON or lacks a member.
    HttpReply login(const QByteArray& body, const HttpTestClient::Headers& headers = {})
    {
        return client.send("POST", backend.url(loginPath), body, headers);
    }
    // Builds a well-formed body from the two texts. An empty QString is sent as the text "", not
    // as a missing member, so rows with an empty email or password still count as text
    // credentials.
    HttpReply login(const QString& email, const QString& password, const HttpTestClient::Headers& headers = {})
    {
        return login(payload({{"email", email.toStdString()}, {"password", password.toStdString()}}), headers);
    }
};

// A failed comparison returns from this helper alone, not from the test that called it. A caller
// that goes on to use the reply has to ask `QTest::currentTestFailed()` first.
void verifySignedInAsDemoStaff(const HttpReply& reply)
{
    QCOMPARE(reply.status, 200);
    const Json answer = reply.json();
    QCOMPARE(answer["success"], Json(true));
    QCOMPARE(answer["isStaff"], Json(true));
    // A missing token reads as an empty string here and fails the check, where indexing a constant
    // object by a missing name would be undefined.
    QVERIFY(!answer.value("token", std::string()).empty());
    const Json& account = answer["data"];
    QCOMPARE(account["id"], Json(DemoSeed::staffId));
    QCOMPARE(account["email"], Json(DemoSeed::staffEmail));
    QCOMPARE(account["account_type"], Json("staff"));
    // The staff account points to the owner of its shop through `parentId`.
    QCOMPARE(account["parentId"], Json(DemoSeed::ownerId));
    QCOMPARE(account["subscription"]["permissions"]["POS"], Json(true));
    // These three search the raw body, not single members, so they catch the password, its hash or
    // a member named after it at any depth of the answer.
    QVERIFY(!reply.body.contains(QByteArray(DemoSeed::staffPassword.data())));
    QVERIFY(!reply.body.contains("pbkdf2"));
    QVERIFY(!reply.body.toLower().contains("password"));
}

} // namespace

class LoginRouteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shouldSignInDemoStaffWithABearerTokenOfTheOwnersShop_data();
    void shouldSignInDemoStaffWithABearerTokenOfTheOwnersShop();
    void shouldRefuseAPasswordNotExactlyAsSet_data();
    void shouldRefuseAPasswordNotExactlyAsSet();
    void shouldAnswerNotStaffAlikeForEveryOtherEmail_data();
    void shouldAnswerNotStaffAlikeForEveryOtherEmail();
    void shouldRefuseABodyWithoutTextCredentials_data();
    void shouldRefuseABodyWithoutTextCredentials();
    void shouldAnswerTheAccountObjectFromItsShopsRecordOrItsAccount_data();
    void shouldAnswerTheAccountObjectFromItsShopsRecordOrItsAccount();
    void shouldIssueAFreshToken_evenWithTheSameIdempotencyKey();
    void shouldAnswerAnInjectedFaultAndRecordTheLogin();
    void shouldLetTheDemoOwnerIntoTheDemoShopWithAnIdToken_alsoAfterAReset();

private:
    std::unique_ptr<LoginBackend> shop_;
};

void LoginRouteTest::initTestCase()
{
    // One backend process serves every test that uses `shop_`; starting it here, not in `init`,
    // keeps it to a single start.
    shop_ = std::make_unique<LoginBackend>();
}

void LoginRouteTest::init()
{
    // Runs before every data row as well as every test, so no row sees the records, injected
    // faults or logged requests of the one before. The row with a record in another shop needs
    // this, because the row before it writes a record for the same "kim" in her own shop.
    shop_->backend.reset();
}

void LoginRouteTest::cleanupTestCase()
{
    // This is the smart pointer's `reset`, which destroys the backend and client. The one in
    // `init` belongs to the backend process and keeps it running.
    shop_.reset();
}

void LoginRouteTest::shouldSignInDemoStaffWithABearerTokenOfTheOwnersShop_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QByteArray>("authorization");
    QTest::newRow("as seeded") << utf8Text(DemoSeed::staffEmail) << QByteArray();
    // The email is matched without regard to letter case or the blanks, tabs and line breaks
    // around it.
    QTest::newRow("other case and blanks") << QStringLiteral(" \tSTAFF@Demo-Optics.TEST \n") << QByteArray();
    // A token left over from an earlier session must not stand in the way of a new login.
    QTest::newRow("with a stale bearer token") << utf8Text(DemoSeed::staffEmail) << QByteArray("Bearer stale");
}

void LoginRouteTest::shouldSignInDemoStaffWithABearerTokenOfTheOwnersShop()
{
    QFETCH(QString, email);
    QFETCH(QByteArray, authorization);
    HttpTestClient::Headers headers;
    // An empty column means no Authorization header at all, which differs from sending an empty
    // one.
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization});

    const HttpReply reply = shop_->login(email, utf8Text(DemoSeed::staffPassword), headers);

    verifySignedInAsDemoStaff(reply);
    // The checks in the helper can't end this test, and the lines below need a reply that holds a
    // token.
    if (QTest::currentTestFailed())
        return;
    const std::string token = reply.json()["token"].get<std::string>();
    // Uses the new token to read the owner's record, which shows that it opens the owner's shop
    // and not just that some text was returned.
    const HttpReply ownersRecord = shop_->client.send("GET",
        shop_->backend.url(QStringLiteral("/api/users/") + utf8Text(DemoSeed::ownerId)), {}, bearer(token));
    QCOMPARE(ownersRecord.status, 200);
    QCOMPARE(ownersRecord.json()["id"], Json(DemoSeed::ownerId));
}

void LoginRouteTest::shouldRefuseAPasswordNotExactlyAsSet_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    const QString staff = utf8Text(DemoSeed::staffEmail);
    QTest::newRow("wrong") << staff << QStringLiteral("not-the-pass");
    // Blanks count in a password, unlike those around an email, which the sign-in test above
    // expects to be ignored.
    QTest::newRow("blanks around it") << staff << ' ' + utf8Text(DemoSeed::staffPassword) + ' ';
    QTest::newRow("other case") << staff << utf8Text(DemoSeed::staffPassword).toUpper();
    QTest::newRow("empty") << staff << QString();
    // A password that is right for the owner must not open the staff account.
    QTest::newRow("another account's") << staff << utf8Text(DemoSeed::ownerPassword);
    // An admin's password is checked at this login too: the answer is 401, not the "not staff"
    // answer an owner gets.
    QTest::newRow("admin, wrong") << QStringLiteral("ali@lens.test") << QStringLiteral("nope");
}

void LoginRouteTest::shouldRefuseAPasswordNotExactlyAsSet()
{
    QFETCH(QString, email);
    QFETCH(QString, password);

    const HttpReply reply = shop_->login(email, password);

    QCOMPARE(reply.status, 401);
    const Json answer = reply.json();
    QCOMPARE(answer["success"], Json(false));
    // The message has to name the password as the cause, in any letter case.
    QVERIFY(QString::fromStdString(answer["message"].get<std::string>()).toLower().contains("password"));
    QVERIFY(!answer.contains("token"));
    QVERIFY(!answer.contains("data"));
}

// An owner, an unknown email, an empty one and a staff account with no password set all get one
// and the same answer. A caller can't tell from it whether the address exists.
void LoginRouteTest::shouldAnswerNotStaffAlikeForEveryOtherEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    const QString owner = utf8Text(DemoSeed::ownerEmail);
    // Even the right password doesn't sign an owner in here. The owner enters the shop with an ID
    // token, as the last test shows.
    QTest::newRow("owner, right password") << owner << utf8Text(DemoSeed::ownerPassword);
    QTest::newRow("owner, wrong password") << owner << QStringLiteral("nope");
    QTest::newRow("unknown") << QStringLiteral("nobody@demo-optics.test") << QStringLiteral("nope");
    QTest::newRow("empty") << QString() << QStringLiteral("nope");
    // "pin" has no hash to compare with, so the password of the other accounts gets the "not
    // staff" answer and not a 401.
    QTest::newRow("staff without a password") << QStringLiteral("pin@lens.test") << QString(counterPassword);
}

void LoginRouteTest::shouldAnswerNotStaffAlikeForEveryOtherEmail()
{
    QFETCH(QString, email);
    QFETCH(QString, password);

    const HttpReply reply = shop_->login(email, password);

    QCOMPARE(reply.status, 200);
    // Compares the whole body, so an extra member such as a message or a token would fail as well.
    QCOMPARE(reply.json(), (Json {{"success", true}, {"isStaff", false}}));
}

void LoginRouteTest::shouldRefuseABodyWithoutTextCredentials_data()
{
    QTest::addColumn<QByteArray>("body");
    const std::string staff(DemoSeed::staffEmail);
    const std::string password(DemoSeed::staffPassword);
    QTest::newRow("empty") << QByteArray();
    // The credentials are right, but a form is not JSON, so this must end in 400 rather than a
    // login.
    QTest::newRow("a form") << QByteArray::fromStdString("email=" + staff + "&password=" + password);
    // The same goes for a valid object wrapped in an array: the body itself has to be the object.
    QTest::newRow("an array") << payload(Json::array({{{"email", staff}, {"password", password}}}));
    QTest::newRow("no password") << payload({{"email", staff}});
    QTest::newRow("no email") << payload({{"password", password}});
    // A number is not turned into text for comparison. It is refused as a malformed body with 400,
    // not as a wrong password with 401.
    QTest::newRow("numeric password") << payload({{"email", staff}, {"password", 1234}});
    QTest::newRow("null email") << payload({{"email", nullptr}, {"password", password}});
}

void LoginRouteTest::shouldRefuseABodyWithoutTextCredentials()
{
    QFETCH(QByteArray, body);

    const HttpReply reply = shop_->login(body);

    QCOMPARE(reply.status, 400);
    const Json answer = reply.json();
    QCOMPARE(answer["success"], Json(false));
    QVERIFY(!answer["message"].get<std::string>().empty());
}

void LoginRouteTest::shouldAnswerTheAccountObjectFromItsShopsRecordOrItsAccount_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("recordShop"); // empty: no record written
    QTest::addColumn<Json>("record");
    QTest::addColumn<Json>("expected");
    // Lacks the email and account type, which the answer must add, and holds a password, which the
    // answer must drop.
    const Json kimsRecord {{"id", "kim"}, {"shopName", "Kim L"}, {"password", counterPassword}, {"parentId", "olga"}};
    // What the answer is built from when the shop has no record of the user: `shop_name` takes the
    // account's own name, and `owner_id` the id of the shop's owner, here "olga".
    const Json kimFromAccount {{"id", "kim"}, {"email", "kim@lens.test"}, {"account_type", "staff"},
        {"shop_name", "Kim Lee"}, {"owner_id", "olga"}};

    QTest::newRow("staff without a record") << QStringLiteral("kim@lens.test") << QString() << Json() << kimFromAccount;
    QTest::newRow("admin without a record")
        << QStringLiteral("ali@lens.test") << QString() << Json()
        << Json {{"id", "ali"}, {"email", "ali@lens.test"}, {"account_type", "admin"}, {"shop_name", "Ali Noor"},
               {"owner_id", "olga"}};
    // The shop "solo" has no owner, so `owner_id` is left out and not sent as null or empty.
    QTest::newRow("shop without an owner")
        << QStringLiteral("sam@solo.test") << QString() << Json()
        << Json {{"id", "sam"}, {"email", "sam@solo.test"}, {"account_type", "staff"}, {"shop_name", "Sam Solo"}};
    // The record's own names, `shopName` and `parentId`, stay as written, and the account's
    // `shop_name` and `owner_id` are not added beside them.
    QTest::newRow("record lacking the account's members")
        << QStringLiteral("kim@lens.test") << QStringLiteral("lens-hub") << kimsRecord
        << Json {{"id", "kim"}, {"email", "kim@lens.test"}, {"account_type", "staff"}, {"shopName", "Kim L"},
               {"parentId", "olga"}};
    // The record has the same id but lies in a shop that is not kim's, so it must not be used, and
    // the answer comes from the account.
    QTest::newRow("record in another shop")
        << QStringLiteral("kim@lens.test") << QStringLiteral("elsewhere") << kimsRecord << kimFromAccount;
}

void LoginRouteTest::shouldAnswerTheAccountObjectFromItsShopsRecordOrItsAccount()
{
    QFETCH(QString, email);
    QFETCH(QString, recordShop);
    QFETCH(Json, record);
    QFETCH(Json, expected);
    // Writes the record over HTTP as an owner of the named shop, since the token decides which
    // shop a record goes to. This has to happen before the login reads it.
    if (!recordShop.isEmpty()) {
        const QString writer = shop_->backend.createToken("writer-" + recordShop, recordShop, "owner");
        QCOMPARE(shop_->client
                     .send("POST", shop_->backend.url(QStringLiteral("/api/users")), payload(record),
                         bearer(writer.toStdString()))
                     .status,
            201);
    }

    const HttpReply reply = shop_->login(email, counterPassword);

    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.json()["isStaff"], Json(true));
    QCOMPARE(reply.json()["data"], expected);
}

void LoginRouteTest::shouldIssueAFreshToken_evenWithTheSameIdempotencyKey()
{
    // Both requests carry one key. If the second were answered by replaying the first, the two
    // tokens would be equal.
    const HttpTestClient::Headers sameKey {{"Idempotency-Key", "login-1"}};

    const Json first = shop_->login(utf8Text(DemoSeed::staffEmail), utf8Text(DemoSeed::staffPassword), sameKey).json();
    const Json second = shop_->login(utf8Text(DemoSeed::staffEmail), utf8Text(DemoSeed::staffPassword), sameKey).json();

    QCOMPARE(first["isStaff"], Json(true));
    QCOMPARE(second["isStaff"], Json(true));
    QVERIFY(first["token"] != second["token"]);
}

void LoginRouteTest::shouldAnswerAnInjectedFaultAndRecordTheLogin()
{
    // The fault is good for one request: the first login gets the 503 and the second goes through
    // as usual.
    shop_->backend.inject({{"path", loginPath.toStdString()}, {"status", 503}, {"times", 1}});

    const HttpReply failed = shop_->login(utf8Text(DemoSeed::staffEmail), utf8Text(DemoSeed::staffPassword));
    const HttpReply next = shop_->login(utf8Text(DemoSeed::staffEmail), utf8Text(DemoSeed::staffPassword));

    QCOMPARE(failed.status, 503);
    QCOMPARE(failed.json()["success"], Json(false));
    verifySignedInAsDemoStaff(next);
    const Json received = shop_->backend.receivedRequests();
    // The login that met the fault is counted too, hence 2. The number holds because the reset in
    // `init` clears the requests of earlier tests.
    QCOMPARE(std::count_if(received.begin(), received.end(),
                 [](const Json& entry) { return entry["path"] == loginPath.toStdString(); }),
        2);
}

void LoginRouteTest::shouldLetTheDemoOwnerIntoTheDemoShopWithAnIdToken_alsoAfterAReset()
{
    // A backend of its own, which holds just what `--seed-demo` writes and none of the accounts
    // added for the other tests.
    BackendProcess backend({"--seed-demo"});
    HttpTestClient client;
    // Made once and used in both rounds, so the second round also shows that a reset doesn't shut
    // out a token issued before it.
    const QString idToken = FirebaseTestToken(utf8Text(DemoSeed::ownerId)).text();

    // The first round checks the shop as seeded at the start, the second as it stands after the
    // reset that ends the first.
    for (int round = 0; round < 2; ++round) {
        // The owner's Firebase ID token is a session in the demo shop, where the owner's record is.
        const HttpReply record = client.send("GET",
            backend.url(QStringLiteral("/api/users/") + utf8Text(DemoSeed::ownerId)), {}, bearer(idToken.toStdString()));
        QCOMPARE(record.status, 200);
        QCOMPARE(record.json()["email"], Json(DemoSeed::ownerEmail));
        // And the owner's profile document is there, so a sign-in keeps the shop's name.
        const HttpReply profile = client.send("GET",
            backend.url(QStringLiteral("/v1/projects/" ZZ_FIREBASE_PROJECT_ID
                                       "/databases/(default)/documents/users/")
                + utf8Text(DemoSeed::ownerId)),
            {}, bearer(idToken.toStdString()));
        QCOMPARE(profile.status, 200);
        // A Firestore document wraps each value in its type, so the plain name sits under
        // `stringValue`.
        QCOMPARE(profile.json()["fields"]["shopName"]["stringValue"], Json("Demo Optics"));
        backend.reset();
    }
}

ZZ_TEST_GUILESS_MAIN(login_route_test, LoginRouteTest)
#include "login_route_test.moc"
