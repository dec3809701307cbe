// Owners' Firebase ID tokens as the backend takes them, and the Firestore rules that
// keep each "users" document to its own user.

#include "backend_process.h"
#include "firebase_test_token.h"
#include "http_test_client.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include "test_entries.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Checks which bearer tokens the backend takes, first on its own user route and then on the
// Firestore paths, where a document belongs to one user. The tests share one process, started in
// initTestCase and reset before each row; the test of the other token mode starts a second one,
// since that mode is a start option. Rows alter the fields of a FirebaseTestToken, bearer() turns
// its text into headers, and commitOf() writes the document of a given user.
const QString usersPath = QStringLiteral("/v1/projects/" ZZ_FIREBASE_PROJECT_ID "/databases/(default)/documents/users/");

HttpTestClient::Headers bearer(const QString& token)
{
    // Without a token no header is set at all, so such a request lacks the content type as well.
    if (token.isEmpty())
        return {};
    return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
}

QByteArray commitOf(const QString& userId)
{
    const Json write {{"update",
        {{"name", "projects/" ZZ_FIREBASE_PROJECT_ID "/databases/(default)/documents/users/" + userId.toStdString()},
            {"fields", {{"shopName", {{"stringValue", "Lens Hub"}}}}}}}};
    return QByteArray::fromStdString(Json {{"writes", {write}}}.dump());
}

FirebaseTestToken tokenOf(const QString& userId)
{
    return FirebaseTestToken(userId);
}

} // namespace

class FirebaseTokensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { backend_ = std::make_unique<BackendProcess>(); }
    // Qt Test calls init before every data row, not just once for each test function.
    void init() { backend_->reset(); }
    void cleanupTestCase() { backend_.reset(); }

    void shouldTakeOnlyAValidIdTokenOfTheProject_data()
    {
        QTest::addColumn<FirebaseTestToken>("token");
        QTest::addColumn<int>("status");
        FirebaseTestToken valid = tokenOf("owner-a");
        // 404 is the good answer here: the caller was accepted and has no record yet. A refused
        // token gives 401.
        QTest::newRow("valid") << valid << 404;
        FirebaseTestToken other = valid;
        other.projectId = QStringLiteral("another-project");
        QTest::newRow("another project") << other << 401;
        FirebaseTestToken expired = valid;
        // Both offsets move back, so the token is still issued an hour before it ends (-7200 s and
        // -3600 s) and the expiry alone is at fault.
        expired.issuedIn = -7200s;
        expired.expiresIn = -3600s;
        QTest::newRow("expired") << expired << 401;
        FirebaseTestToken future = valid;
        future.issuedIn = 3600s;
        QTest::newRow("issued in the future") << future << 401;
        FirebaseTestToken signedToken = valid;
        // User, project and times stay as in the valid row, so the algorithm and signature alone
        // bring the 401.
        signedToken.algorithm = QStringLiteral("RS256");
        signedToken.signature = QStringLiteral("c2lnbmF0dXJl");
        QTest::newRow("signed, so not checkable here") << signedToken << 401;
        QTest::newRow("no user") << tokenOf(QString()) << 401;
        // One character more than the 128 that Firebase allows for a user id.
        QTest::newRow("user id too long") << tokenOf(QString(129, QLatin1Char('u'))) << 401;
    }

    void shouldTakeOnlyAValidIdTokenOfTheProject()
    {
        QFETCH(FirebaseTestToken, token);
        QFETCH(int, status);
        const HttpReply reply = client_.send("GET", backend_->url(QStringLiteral("/api/users/owner-a")), {},
            bearer(token.text()));
        QCOMPARE(reply.status, status);
    }

    void shouldRefuseEveryIdTokenWhenSignaturesWouldNeedGooglesKeys()
    {
        // An unaltered token of owner-a gets 404 from the shared backend and 401 from this one, so
        // the start option makes the difference.
        BackendProcess production({"--firebase-tokens", "google"});
        const HttpReply reply = client_.send("GET", production.url(QStringLiteral("/api/users/owner-a")), {},
            bearer(tokenOf("owner-a").text()));
        QCOMPARE(reply.status, 401);
        QVERIFY(production.startOutput().contains(QStringLiteral("Firebase ID tokens are refused")));
    }

    void shouldKeepAUsersDocumentToItsOwnUser_data()
    {
        QTest::addColumn<QString>("caller"); // empty: no token
        QTest::addColumn<bool>("backendToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("googleStatus");
        QTest::newRow("its user") << "owner-a" << false << 200 << "";
        QTest::newRow("another user") << "owner-b" << false << 403 << "PERMISSION_DENIED";
        QTest::newRow("no token") << "" << false << 401 << "UNAUTHENTICATED";
        QTest::newRow("the backend's token of that user") << "owner-a" << true << 401 << "UNAUTHENTICATED";
    }

    void shouldKeepAUsersDocumentToItsOwnUser()
    {
        QFETCH(QString, caller);
        QFETCH(bool, backendToken);
        QFETCH(int, status);
        QFETCH(QString, googleStatus);
        // Stays empty when there is no caller, and bearer() then sends no header. Otherwise
        // backendToken picks between the backend's own token and a Firebase ID token for the same
        // user id.
        QString token;
        if (!caller.isEmpty())
            token = backendToken ? backend_->createToken(caller, caller, QStringLiteral("owner")) : tokenOf(caller).text();

        // The commit has to come first: for the document's own user it creates what the read and
        // the patch after it expect to find.
        const HttpReply written = client_.send("POST",
            backend_->url(QStringLiteral("/v1/projects/" ZZ_FIREBASE_PROJECT_ID "/databases/(default)/documents:commit")),
            commitOf(QStringLiteral("owner-a")), bearer(token));
        const HttpReply read = client_.send("GET", backend_->url(usersPath + QStringLiteral("owner-a")), {}, bearer(token));
        const HttpReply patched = client_.send("PATCH", backend_->url(usersPath + QStringLiteral("owner-a")),
            R"({"fields": {"email": {"stringValue": "a@shop.test"}}})", bearer(token));

        for (const HttpReply* reply : {&written, &read, &patched}) {
            QCOMPARE(reply->status, status);
            // The fallbacks let one check serve successful replies too, which need not have an
            // "error" member.
            const Json error = reply->json().value("error", Json::object());
            QCOMPARE(QString::fromStdString(error.value("status", std::string())), googleStatus);
        }
    }

private:
    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
};

ZZ_TEST_GUILESS_MAIN(firebase_tokens_test, FirebaseTokensTest)
#include "firebase_tokens_test.moc"
