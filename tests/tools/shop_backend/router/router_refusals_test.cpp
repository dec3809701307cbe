// The refusals the backend's router gives before any route runs, the same on every
// path: 401 without a known token, 404 for an unknown path, 405 with Allow for a known
// path and another method; each in the wording of the service the path belongs to.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "refusal_code.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Sends one request for each row to a shared backend and checks the status, the Allow header and
// the refusal code. initTestCase starts the process and creates a token for alice, an owner in
// shop-a, which is sent only with the rows that ask for it. Together the rows fix the order of the
// checks: under /api/ a missing token is answered before an unknown path or a wrong method, while
// the staff login, the Firestore paths and the test control give their 404 or 405 without one.
const QString firestoreDocument = QStringLiteral("/v1/projects/p/databases/(default)/documents/users/u1");

} // namespace

class RouterRefusalsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The process has to run before it can issue the token. Nothing resets it between rows, so
        // that one token serves them all.
        backend_ = std::make_unique<BackendProcess>();
        token_ = backend_->createToken("alice", "shop-a", "owner");
    }
    void cleanupTestCase() { backend_.reset(); }

    void shouldRefuseAlikeOnEveryPath_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("allowed");
        QTest::addColumn<QString>("code");

        QTest::newRow("unknown /api/ path without a token")
            << QByteArray("GET") << "/api/nowhere" << false << 401 << QByteArray() << "UNAUTHORIZED";
        // The same path with a token and a wrong method gives 405, as the PATCH row below shows;
        // without a token neither the 405 nor its Allow header appears.
        QTest::newRow("known /api/ path, other method, without a token")
            << QByteArray("DELETE") << "/api/users/alice" << false << 401 << QByteArray() << "UNAUTHORIZED";
        QTest::newRow("unknown /api/ path") << QByteArray("GET") << "/api/nowhere" << true << 404 << QByteArray()
                                            << "NOT_FOUND";
        QTest::newRow("unknown path outside /api/")
            << QByteArray("GET") << "/elsewhere" << false << 404 << QByteArray() << "NOT_FOUND";
        // Allow is compared as exact text, so the order of the methods and the space after each
        // comma count too.
        QTest::newRow("user record, PATCH")
            << QByteArray("PATCH") << "/api/users/alice" << true << 405 << QByteArray("GET, PUT, DELETE")
            << "METHOD_NOT_ALLOWED";
        QTest::newRow("documents, PATCH on the collection")
            << QByteArray("PATCH") << "/api/sales" << true << 405 << QByteArray("GET, POST") << "METHOD_NOT_ALLOWED";
        QTest::newRow("terminal registration, GET")
            << QByteArray("GET") << "/api/device/register" << true << 405 << QByteArray("POST")
            << "METHOD_NOT_ALLOWED";
        QTest::newRow("till bootstrap, POST")
            << QByteArray("POST") << "/api/pos/bootstrap" << true << 405 << QByteArray("GET") << "METHOD_NOT_ALLOWED";
        QTest::newRow("WhatsApp QR code, GET")
            << QByteArray("GET") << "/api/whatsapp/qr/shop-a" << true << 405 << QByteArray("POST")
            << "METHOD_NOT_ALLOWED";
        // The caller has no token before logging in, so this path is exempt from the 401. It also
        // has the shape of a user record's path, which allows GET, PUT and DELETE; POST alone in
        // Allow shows that the login route was chosen.
        QTest::newRow("staff login, GET, without a token")
            << QByteArray("GET") << "/api/users/login" << false << 405 << QByteArray("POST") << "METHOD_NOT_ALLOWED";
        // The status is the usual 405, but the code is Google's word for it, not
        // METHOD_NOT_ALLOWED.
        QTest::newRow("Firestore, DELETE")
            << QByteArray("DELETE") << firestoreDocument << false << 405 << QByteArray("GET, PATCH")
            << "UNIMPLEMENTED";
        // The path stops at the documents root, which counts as unknown rather than as a known
        // path with a wrong method.
        QTest::newRow("Firestore, no document")
            << QByteArray("GET") << "/v1/projects/p/databases/(default)/documents" << false << 404 << QByteArray()
            << "NOT_FOUND";
        QTest::newRow("test control, unknown path")
            << QByteArray("GET") << "/__test/nothing" << false << 404 << QByteArray() << "NOT_FOUND";
        QTest::newRow("test control, GET of a POST route")
            << QByteArray("GET") << "/__test/reset" << false << 405 << QByteArray("POST") << "METHOD_NOT_ALLOWED";
    }

    void shouldRefuseAlikeOnEveryPath()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, withToken);
        QFETCH(int, status);
        QFETCH(QByteArray, allowed);
        QFETCH(QString, code);
        HttpTestClient::Headers headers;
        if (withToken)
            headers.append({"Authorization", "Bearer " + token_.toUtf8()});

        // The same small body goes with every method, GET included, since the refusal has to come
        // before a route would read it.
        const HttpReply reply = client_.send(method, backend_->url(path), "{}", headers);

        QCOMPARE(reply.status, status);
        // Checked on every row, so a 401 or 404 that names methods fails as well.
        QCOMPARE(reply.header("Allow"), allowed);
        QCOMPARE(QString::fromStdString(refusalCode(reply.json())), code);
    }

private:
    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
    QString token_;
};

ZZ_TEST_GUILESS_MAIN(router_refusals_test, RouterRefusalsTest)
#include "router_refusals_test.moc"
