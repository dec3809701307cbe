// An Idempotency-Key of the local backend belongs to the request it first came with:
// only that request again gets the first answer. (Keys of another shop are apart:
// shop_backend_test.)

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QByteArray firstBody = "{\"amount\":10,\"items\":[\"frame\"]}";

} // namespace

class IdempotencyKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        backend_ = std::make_unique<BackendProcess>();
        tokens_["alice"] = backend_->createToken("alice", "shop-a", "owner");
        tokens_["kim"] = backend_->createToken("kim", "shop-a", "staff");
    }
    void init() { backend_->reset(); }
    void cleanupTestCase() { backend_.reset(); }

    void shouldAnswerOnlyTheSameRequestWithTheFirstAnswer_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path"); // "{id}" stands for the first request's document
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        QTest::newRow("same request") << "alice" << QByteArray("POST") << "/api/sales" << firstBody << 201;
        QTest::newRow("same JSON, other blanks")
            << "alice" << QByteArray("POST") << "/api/sales" << QByteArray("{ \"amount\": 10, \"items\": [ \"frame\" ] }")
            << 201;
        QTest::newRow("other body") << "alice" << QByteArray("POST") << "/api/sales"
                                    << QByteArray("{\"amount\":99,\"items\":[\"frame\"]}") << 422;
        QTest::newRow("other path") << "alice" << QByteArray("POST") << "/api/vendors" << firstBody << 422;
        QTest::newRow("other method") << "alice" << QByteArray("PUT") << "/api/sales" << firstBody << 422;
        QTest::newRow("a delete of what was made") << "alice" << QByteArray("DELETE") << "/api/sales/{id}"
                                                   << QByteArray() << 422;
        QTest::newRow("other caller of the shop") << "kim" << QByteArray("POST") << "/api/sales" << firstBody << 422;
    }

    void shouldAnswerOnlyTheSameRequestWithTheFirstAnswer()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const HttpReply first = send("alice", "POST", "/api/sales", firstBody);
        QCOMPARE(first.status, 201);
        const QString id = QString::fromStdString(first.json()["data"]["_id"].get<std::string>());

        const HttpReply second = send(caller, method, QString(path).replace("{id}", id), body);

        QCOMPARE(second.status, status);
        if (status == 201)
            QCOMPARE(second.body, first.body);
        else
            QCOMPARE(second.json()["code"], Json("IDEMPOTENCY_KEY_REUSED"));
        QCOMPARE(sales("alice"), Json::array({first.json()["data"]}));
        QCOMPARE(send("alice", "GET", "/api/vendors", {}).json()["data"], Json::array());
    }

private:
    HttpReply send(const QString& caller, const QByteArray& method, const QString& path, const QByteArray& body)
    {
        HttpTestClient::Headers headers {{"Authorization", "Bearer " + tokens_[caller].toUtf8()}};
        if (method != "GET")
            headers.append(std::pair<QByteArray, QByteArray>("Idempotency-Key", "key-1"));
        return client_.send(method, backend_->url(path), body, headers);
    }

    Json sales(const QString& caller) { return send(caller, "GET", "/api/sales", {}).json()["data"]; }

    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
    QMap<QString, QString> tokens_;
};

ZZ_TEST_GUILESS_MAIN(idempotency_keys_test, IdempotencyKeysTest)
#include "idempotency_keys_test.moc"
