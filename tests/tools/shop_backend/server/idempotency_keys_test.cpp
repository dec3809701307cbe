// An Idempotency-Key of the local backend belongs to the request it first came with:
// only that request again gets the first answer. (Keys of another shop are apart:
// shop_backend_test.)

#include "backend_process.h"
#include "staff_pages.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QCryptographicHash>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// The reference request body. The data rows below send it again unchanged, with other blanks, or
// with another amount.
const QByteArray firstBody = "{\"amount\":10,\"items\":[\"frame\"]}";

} // namespace

class IdempotencyKeysTest : public QObject {
    Q_OBJECT

private slots:
    // The process and the tokens are made once and serve all tests, while init resets the backend
    // between them. The tests therefore rely on tokens staying valid across a reset.
    void initTestCase()
    {
        backend_ = std::make_unique<BackendProcess>();
        tokens_["alice"] = backend_->createToken("alice", "shop-a", "owner");
        tokens_["kim"] = backend_->createToken("kim", "shop-a", "staff");
    }
    // Runs before each data row, so "key-1" can be claimed afresh each time. The grant follows the
    // reset so that it is in place when the test starts, and kim's request is then judged by its
    // key and not by a missing page.
    void init()
    {
        backend_->reset();
        grantStaffPages(*backend_, tokens_["alice"], "kim", {"POS"});
    }
    void cleanupTestCase() { backend_.reset(); }

    void shouldAnswerOnlyTheSameRequestWithTheFirstAnswer_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path"); // "{id}" stands for the first request's document
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        QTest::newRow("same request") << "alice" << QByteArray("POST") << "/api/sales" << firstBody << 201;
        // Differs from the first body only in whitespace and still expects the first answer, so
        // bodies must be compared by their JSON content and not by their bytes.
        QTest::newRow("same JSON, other blanks")
            << "alice" << QByteArray("POST") << "/api/sales" << QByteArray("{ \"amount\": 10, \"items\": [ \"frame\" ] }")
            << 201;
        QTest::newRow("other body") << "alice" << QByteArray("POST") << "/api/sales"
                                    << QByteArray("{\"amount\":99,\"items\":[\"frame\"]}") << 422;
        QTest::newRow("other path") << "alice" << QByteArray("POST") << "/api/vendors" << firstBody << 422;
        QTest::newRow("other method") << "alice" << QByteArray("PUT") << "/api/sales" << firstBody << 422;
        QTest::newRow("a delete of what was made") << "alice" << QByteArray("DELETE") << "/api/sales/{id}"
                                                   << QByteArray() << 422;
        // Method, path, body and shop all match the first request; the caller alone makes this a
        // different one.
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
        // A replay has to match byte for byte, including the generated _id, which a second sale
        // would not share.
        if (status == 201)
            QCOMPARE(second.body, first.body);
        else
            QCOMPARE(second.json()["code"], Json("IDEMPOTENCY_KEY_REUSED"));
        // Whatever the second request was, the first sale must be the only one and unchanged: not
        // doubled, replaced or deleted. The vendor list covers the row that posts to another path.
        QCOMPARE(sales("alice"), Json::array({first.json()["data"]}));
        QCOMPARE(send("alice", "GET", "/api/vendors", {}).json()["data"], Json::array());
    }

    // A body's digest is keyed with a secret of the database: a PIN or a password that a
    // keyed body carried cannot be found again by hashing likely ones.
    void shouldKeepNoPlainDigestOfABody()
    {
        // The approval is expected to fail with a 4xx status, yet its key must still be stored,
        // because the row read below belongs to this refused request.
        const QByteArray body = "{\"user_id\":\"shop-a\",\"approver_id\":\"alice\",\"pin\":\"2468\"}";
        const HttpReply first = send("alice", "POST", "/api/pos/approvals", body);
        QVERIFY(first.status >= 400 && first.status < 500);

        sqlite3* database = nullptr;
        QCOMPARE(sqlite3_open_v2(backend_->databasePath().toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(database, "SELECT body_digest FROM idempotency_keys WHERE key = 'key-1'", -1, &select, nullptr);
        const bool found = sqlite3_step(select) == SQLITE_ROW;
        // Copies the text before the statement is finalized, which would invalidate SQLite's
        // pointer. The checks wait until the database is closed, since a failing QVERIFY leaves
        // the function at once.
        const QByteArray digest = found ? reinterpret_cast<const char*>(sqlite3_column_text(select, 0)) : "";
        sqlite3_finalize(select);
        sqlite3_close(database);

        QVERIFY(found);
        // 64 characters are the hex form of a 32-byte digest.
        QCOMPARE(digest.size(), 64);
        // Hashes the body as compact JSON with its members in their original order, which here is
        // the very text that was sent. A stored digest equal to this one could be found by hashing
        // guessed PINs.
        const QByteArray plain = QCryptographicHash::hash(
            QByteArray::fromStdString(Json::parse(body.toStdString()).dump()), QCryptographicHash::Sha256)
                                     .toHex();
        QVERIFY(digest != plain);
        // The stored digest must still recognise the same body, so sending it again gives the
        // first answer.
        QCOMPARE(send("alice", "POST", "/api/pos/approvals", body).body, first.body);
    }

private:
    // Sends as the named caller, with the same key for each method except GET. Two writes within
    // one test therefore always compete for "key-1", while reads carry no key and can check the
    // state in between. The caller must be in tokens_, as an unknown name would add an empty token
    // to the map.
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
