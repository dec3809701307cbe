// The limits the local backend puts on every request, whatever the route: how deep a
// body's JSON may nest, how large a body may be, and how long a client may take.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "refusal_code.h"

#include <QTest>

#include <memory>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// `base` with a member "pad" of arrays inside each other, so that the whole body nests
// `depth` levels.
QByteArray nestedBody(const Json& base, std::size_t depth)
{
    std::string text = base.dump();
    text.pop_back();
    const std::size_t arrays = depth - 1;
    text += R"(,"pad":)" + std::string(arrays, '[') + std::string(arrays, ']') + '}';
    return QByteArray::fromStdString(text);
}

} // namespace

class RequestLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        backend_ = std::make_unique<BackendProcess>();
        token_ = backend_->createToken("alice", "shop-a", "owner");
    }
    void init() { backend_->reset(); }
    void cleanupTestCase() { backend_.reset(); }

    void shouldRefuseJsonNestedDeeperThan512Levels_onEveryRoute_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<Json>("base");
        QTest::addColumn<int>("acceptedStatus");
        QTest::addColumn<QString>("code"); // of the refusal

        QTest::newRow("documents") << "/api/sales" << true << Json {{"amount", 1}} << 201 << "BAD_REQUEST";
        QTest::newRow("staff login") << "/api/users/login" << false
                                     << Json {{"email", "nobody@shop.test"}, {"password", "x"}} << 200
                                     << "BAD_REQUEST";
        QTest::newRow("Firestore commit, no token")
            << "/v1/projects/p/databases/(default)/documents:commit" << false
            << Json {{"writes",
                   {{{"update", {{"name", "projects/p/databases/(default)/documents/users/u1"}, {"fields", Json::object()}}}}}}}
            << 200 << "INVALID_ARGUMENT";
        QTest::newRow("Firebase sign-up") << "/identitytoolkit.googleapis.com/v1/accounts:signUp" << false
                                          << Json {{"email", "new@shop.test"}, {"password", "secret-pass"}} << 200
                                          << "BAD_REQUEST";
        QTest::newRow("test control") << "/__test/inject" << false << Json {{"path", "/x"}, {"status", 500}} << 200
                                      << "BAD_REQUEST";
    }

    void shouldRefuseJsonNestedDeeperThan512Levels_onEveryRoute()
    {
        QFETCH(QString, path);
        QFETCH(bool, withToken);
        QFETCH(Json, base);
        QFETCH(int, acceptedStatus);
        QFETCH(QString, code);
        HttpTestClient::Headers headers;
        if (withToken)
            headers.append({"Authorization", "Bearer " + token_.toUtf8()});

        for (const std::size_t depth : {513, 100000}) {
            const HttpReply refused = client_.send("POST", backend_->url(path), nestedBody(base, depth), headers);
            QCOMPARE(refused.status, 400);
            QCOMPARE(QString::fromStdString(refusalCode(refused.json())), code);
        }
        const HttpReply accepted = client_.send("POST", backend_->url(path), nestedBody(base, 512), headers);
        QCOMPARE(accepted.status, acceptedStatus);
    }

private:
    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
    QString token_;
};

QTEST_GUILESS_MAIN(RequestLimitsTest)
#include "request_limits_test.moc"
