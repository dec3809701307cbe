// The local backend, driven over loopback the way the application talks to it.

#include "backend_process.h"
#include "database.h"
#include "demo_seed.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "logged_bearer.h"
#include "password_hash.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Serialises without indentation and in insertion order, so the result serves both as a request
// payload and as text to compare, where member order and 5.0 against 5 both show.
QByteArray body(const Json& value)
{
    return QByteArray::fromStdString(value.dump());
}

// Leaves the Idempotency-Key header out altogether when the key is empty, so a call made without a
// key is sent as a plain request and not under an empty key.
HttpTestClient::Headers authorised(const QString& token, const QByteArray& idempotencyKey = {})
{
    HttpTestClient::Headers headers {{"Authorization", "Bearer " + token.toUtf8()}};
    if (!idempotencyKey.isEmpty())
        headers.append({"Idempotency-Key", idempotencyKey});
    return headers;
}

// A running backend and a client signed in as the owner of shop "shop-a".
struct SignedInShop {
    // Declaration order matters: the initialiser of token already calls the backend, so backend
    // has to be constructed before it. Destruction runs the other way round, with the client gone
    // before the backend.
    BackendProcess backend;
    HttpTestClient client;
    QString token = backend.createToken(QStringLiteral("alice"), QStringLiteral("shop-a"), QStringLiteral("owner"));

    // Reads token at the time of the call and sends it with every request. A test that needs a
    // missing, wrong or other shop's token goes through client.send instead.
    HttpReply call(const QByteArray& method, const QString& path, const QByteArray& payload = {},
        const QByteArray& idempotencyKey = {})
    {
        return client.send(method, backend.url(path), payload, authorised(token, idempotencyKey));
    }

    // Goes through the ordinary API, so the backend records this read like any other request. An
    // empty collection has to come back as an empty array, because the tests compare it with
    // Json::array() and null would not match.
    Json listOf(const QString& collection) { return call("GET", collection).json()["data"]; }
};

// The collections of the register, whose rows read as the register reads them.
bool isRegister(const QString& collection)
{
    return collection == "/api/prescriptions" || collection == "/api/repairing";
}

// A document as its collection answers it: a sale also with its id and creation time as
// the sales register reads them.
Json asAnswered(const QString& collection, Json document)
{
    if (collection == "/api/sales") {
        // Both members are new to the document, so ordered_json appends them after createdAt. The
        // comparisons made as text rely on that position.
        document["id"] = document["_id"];
        // A sale repeats the UTC text of createdAt unchanged, unlike the register's rows, whose
        // created_at is local time.
        document["created_at"] = document["createdAt"];
    }
    return document;
}

// A document as its collection's list shows it.
Json listed(const QString& collection, const Json& document)
{
    if (isRegister(collection)) {
        // The register's rows also carry their id and creation time as the register reads them.
        Json row = document;
        row["id"] = document["_id"];
        // The stored time ends in Z and so parses as UTC. At two hours ahead of UTC,
        // 2024-03-01T10:00:00.000Z becomes "2024-03-01 12:00:00": shifted to local time, with
        // milliseconds and zone dropped. The expectation therefore holds only if the test and the
        // backend run in the same time zone.
        row["created_at"] = QDateTime::fromString(QString::fromStdString(document["createdAt"]), Qt::ISODateWithMs)
                                .toLocalTime()
                                .toString("yyyy-MM-dd HH:mm:ss")
                                .toStdString();
        return row;
    }
    // A sale needs no additions here, because callers pass in the document as the create call
    // answered it, and that already carries id and created_at.
    return document;
}

} // namespace

// Each test starts a backend of its own, so the tests share no state and can run in any order. Qt
// Test pairs a slot with its rows by name: renaming a slot without its _data partner leaves the
// slot without its rows.
class ShopBackendTest : public QObject {
    Q_OBJECT

private slots:
    void shouldRefuseACallWithoutAKnownToken_data();
    void shouldRefuseACallWithoutAKnownToken();
    void shouldCreateReadReplacePatchAndDeleteADocument_data();
    void shouldCreateReadReplacePatchAndDeleteADocument();
    void shouldAnswerNotFoundForAnUnknownDocument_data();
    void shouldAnswerNotFoundForAnUnknownDocument();
    void shouldRefuseABodyThatIsNotAJsonObject_data();
    void shouldRefuseABodyThatIsNotAJsonObject();
    void shouldKeepEachShopsDocumentsToItself();
    void shouldAnswerARepeatedKeyWithTheFirstAnswerWithoutWritingAgain();
    void shouldAnswerInProgressWhileTheFirstRequestOfAKeyRuns();
    void shouldReplayOnlyAnAnswerThatSettlesTheWrite_data();
    void shouldReplayOnlyAnAnswerThatSettlesTheWrite();
    void shouldRunARetryAfresh_whenTheFirstAttemptWasDropped();
    void shouldAnswerAnInjectedStatusOnlyForItsMethodAndTimes();
    void shouldEndANoContentAnswerAtItsHeaders();
    void shouldDelayAnInjectedAnswer();
    void shouldDropADelayedRequest_whenAResetOvertakesIt();
    void shouldCloseTheConnectionWithoutAnAnswer_whenADropIsInjected();
    void shouldRecordTheRequestsItReceivedAsSent();
    void shouldRecordNoPasswordPinNorToken();
    void shouldForgetDocumentsInjectionsRequestsAndKeys_onReset();
    void shouldHideTheTestRoutes_withoutTheTestControlFlag();
    void shouldServeTheTestRoutesOnlyToThisMachine();
    void shouldExitWithCode2_whenThePortIsTaken();
    void shouldStopCleanlyAtOnce_onASignal_data();
    void shouldStopCleanlyAtOnce_onASignal();
    void shouldSeedADemoShopWithItsOwner();
    void shouldSeedDemoShiftsThatAddUpAsRealOnesDo();
};

void ShopBackendTest::shouldRefuseACallWithoutAKnownToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("authorization");

    // An empty value stands for sending no Authorization header at all; the test adds the header
    // only for a non-empty one.
    QTest::newRow("read without a header") << QByteArray("GET") << QByteArray();
    QTest::newRow("write without a header") << QByteArray("POST") << QByteArray();
    QTest::newRow("unknown token") << QByteArray("POST") << QByteArray("Bearer 0123456789abcdef");
    // Not the same case as no header: the value is non-empty, so the header is sent, with a scheme
    // but no token after it.
    QTest::newRow("empty bearer") << QByteArray("POST") << QByteArray("Bearer ");
    QTest::newRow("basic scheme") << QByteArray("POST") << QByteArray("Basic YWxpY2U6c2VjcmV0");
}

void ShopBackendTest::shouldRefuseACallWithoutAKnownToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, authorization);
    SignedInShop shop;
    HttpTestClient::Headers headers;
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization});

    const HttpReply reply
        = shop.client.send(method, shop.backend.url("/api/sales"), body({{"amount", 10}}), headers);

    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.json(), Json({{"success", false}, {"message", "Unauthorized"}, {"code", "UNAUTHORIZED"}}));
    // Read with the shop's own valid token, to show that the refused POST rows stored nothing
    // before they were turned away.
    QCOMPARE(shop.listOf("/api/sales"), Json::array());
}

void ShopBackendTest::shouldCreateReadReplacePatchAndDeleteADocument_data()
{
    QTest::addColumn<QString>("collection");

    // Frames, lens lines, contact lenses and products have checks and ids of their own
    // (frame_routes_test, lens_write_routes_test, contact_lens_backend_test, product_backend_test).
    for (const char* collection : {"/api/prescriptions", "/api/repairing", "/api/sales"})
        QTest::newRow(collection) << QString::fromLatin1(collection);
}

// Takes one document through its whole life. Each expected value is built from the answer to the
// step before, so the steps cannot be reordered and a wrong early answer shows up in the later
// comparisons too.
void ShopBackendTest::shouldCreateReadReplacePatchAndDeleteADocument()
{
    QFETCH(QString, collection);
    SignedInShop shop;

    // The client sends its own _id and createdAt here; the backend has to replace both with values
    // it makes itself.
    const HttpReply created = shop.call("POST", collection,
        body({{"name", "Rimless"}, {"price", 5.0}, {"amount", 5.0}, {"_id", "forged"}, {"createdAt", "forged"}}));
    QCOMPARE(created.status, 201);
    const Json document = created.json()["data"];
    QVERIFY(document["_id"].is_string());
    QVERIFY(document["_id"] != "forged");
    QVERIFY(document["createdAt"].get<std::string>().ends_with('Z'));
    // Compared as text: member order and 5.0 (not 5) are kept as sent.
    QCOMPARE(body(document),
        body(asAnswered(collection,
            {{"_id", document["_id"]}, {"name", "Rimless"}, {"price", 5.0}, {"amount", 5.0},
                {"createdAt", document["createdAt"]}})));
    // The id is known only from the create answer, so the calls on the single document build their
    // path from it.
    const QString item = collection + '/' + QString::fromStdString(document["_id"].get<std::string>());

    // A repair job is read as the record itself, as the register reads it.
    Json read = shop.call("GET", item).json();
    if (collection == QLatin1String("/api/repairing")) {
        // For a repair job created_at is checked to be a string and then taken out, so its exact
        // value is not pinned by this read. The rest must equal the created document plus an id.
        QVERIFY(read["created_at"].is_string());
        read.erase("created_at");
        Json expectedRead = document;
        expectedRead["id"] = document["_id"];
        QCOMPARE(read, expectedRead);
    } else {
        QCOMPARE(read, Json({{"success", true}, {"data", document}}));
    }
    QCOMPARE(shop.listOf(collection), Json::array({listed(collection, document)}));

    // The register's records take a status change alone, so their PUT merges.
    const HttpReply replaced = shop.call("PUT", item, body({{"name", "Half-rim"}, {"amount", 5.0}}));
    QCOMPARE(replaced.status, 200);
    // The PUT body has no price. A register record keeps its 5.0 because its PUT merges, while a
    // sale loses the member because its PUT replaces. In both cases _id and createdAt survive
    // although the body does not send them.
    const Json stored = isRegister(collection)
        ? Json({{"_id", document["_id"]}, {"name", "Half-rim"}, {"price", 5.0}, {"amount", 5.0},
              {"createdAt", document["createdAt"]}})
        : Json({{"_id", document["_id"]}, {"name", "Half-rim"}, {"amount", 5.0}, {"createdAt", document["createdAt"]}});
    // Compared as text again, since comparing the values as JSON numbers would accept 5 for 5.0.
    QCOMPARE(body(replaced.json()["data"]), body(asAnswered(collection, stored)));

    const HttpReply patched = shop.call("PATCH", item, body({{"price", 7}}));
    QCOMPARE(patched.status, 200);
    Json patchedDocument = stored;
    // In a register record this overwrites the price that was kept; in a sale, which lost its
    // price in the PUT, it adds the member again. PATCH has to handle both and leave the other
    // members alone.
    patchedDocument["price"] = 7;
    QCOMPARE(patched.json()["data"], asAnswered(collection, patchedDocument));

    const HttpReply deleted = shop.call("DELETE", item);
    QCOMPARE(deleted.status, 200);
    // DELETE answers with the document as it last stood, so the patched price must be in it.
    QCOMPARE(deleted.json()["data"], patched.json()["data"]);
    QCOMPARE(shop.call("GET", item).status, 404);
    QCOMPARE(shop.listOf(collection), Json::array());
}

void ShopBackendTest::shouldAnswerNotFoundForAnUnknownDocument_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");

    // The backend is freshly started and nothing is stored, so a well-formed number such as 424242
    // names no document.
    QTest::newRow("read") << QByteArray("GET") << QStringLiteral("/api/sales/424242");
    QTest::newRow("replace") << QByteArray("PUT") << QStringLiteral("/api/sales/424242");
    QTest::newRow("patch") << QByteArray("PATCH") << QStringLiteral("/api/sales/424242");
    QTest::newRow("delete") << QByteArray("DELETE") << QStringLiteral("/api/sales/424242");
    // An id that cannot be a number counts as unknown, giving 404 and not a 400 for bad input.
    QTest::newRow("id that is no number") << QByteArray("GET") << QStringLiteral("/api/sales/abc");
    QTest::newRow("unknown collection") << QByteArray("GET") << QStringLiteral("/api/nowhere");
}

void ShopBackendTest::shouldAnswerNotFoundForAnUnknownDocument()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    SignedInShop shop;

    // Every row sends a valid JSON object, so that for the writing methods the refusal comes from
    // the missing document and not from the body.
    const HttpReply reply = shop.call(method, path, body({{"name", "x"}}));

    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.json()["success"], false);
    QCOMPARE(reply.json()["code"], "NOT_FOUND");
    // The wording of the message is left open; callers are meant to tell the case by its code.
    QVERIFY(reply.json()["message"].is_string());
}

void ShopBackendTest::shouldRefuseABodyThatIsNotAJsonObject_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("payload");

    // The list holds a valid document, yet it is refused as a whole: the top level itself has to
    // be an object.
    QTest::newRow("create with a list") << QByteArray("POST") << QByteArray("[{\"name\": \"x\"}]");
    QTest::newRow("create with text that is no JSON") << QByteArray("POST") << QByteArray("name=x");
    QTest::newRow("create with a number") << QByteArray("POST") << QByteArray("42");
    QTest::newRow("create without a body") << QByteArray("POST") << QByteArray();
    QTest::newRow("replace with null") << QByteArray("PUT") << QByteArray("null");
    QTest::newRow("patch with a string") << QByteArray("PATCH") << QByteArray("\"x\"");
}

void ShopBackendTest::shouldRefuseABodyThatIsNotAJsonObject()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, payload);
    SignedInShop shop;
    // PUT and PATCH need a document that exists, otherwise a 404 could hide the check of the body.
    // The POST rows use it too, as the one document that must still be alone in the list
    // afterwards.
    const Json existing = shop.call("POST", "/api/sales", body({{"name", "Lab"}, {"amount", 10}})).json()["data"];
    const QString path = method == "POST"
        ? QStringLiteral("/api/sales")
        : "/api/sales/" + QString::fromStdString(existing["_id"].get<std::string>());

    const HttpReply reply = shop.call(method, path, payload);

    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.json()["code"], "BAD_REQUEST");
    // Covers both ways a refused body could do harm: a second document from the POST rows, or a
    // changed one from the PUT and PATCH rows.
    QCOMPARE(shop.listOf("/api/sales"), Json::array({listed("/api/sales", existing)}));
}

void ShopBackendTest::shouldKeepEachShopsDocumentsToItself()
{
    SignedInShop shop;
    const QString otherToken = shop.backend.createToken("bob", "shop-b", "owner");
    const Json own = shop.call("POST", "/api/sales", body({{"amount", 10}})).json()["data"];
    const QString ownPath = "/api/sales/" + QString::fromStdString(own["_id"].get<std::string>());
    // The shop comes from the token alone, whatever the body or the headers claim.
    const HttpTestClient::Headers claimingShopA = authorised(otherToken) << std::pair {"X-Tenant-Id", "shop-a"};

    // The post succeeds although body and header both name shop-a, so the claim is not an error.
    // The lists further down show that the sale went to shop-b.
    QCOMPARE(shop.client.send("POST", shop.backend.url("/api/sales"), body({{"tenant_id", "shop-a"}, {"amount", 5}}),
                 claimingShopA)
                 .status,
        201);
    // Another shop's document is answered as if it did not exist, with 404 and not 403, so the
    // answer does not reveal that the id is in use. DELETE comes last, so the earlier methods meet
    // a document that is still there.
    for (const QByteArray method : {"GET", "PUT", "PATCH", "DELETE"})
        QCOMPARE(shop.client.send(method, shop.backend.url(ownPath), body({{"amount", 0}}), claimingShopA).status,
            404);

    // Equality with the first answer shows three things at once: no foreign PUT or PATCH changed
    // the sale, no DELETE removed it, and bob's post did not land in this shop.
    QCOMPARE(shop.listOf("/api/sales"), Json::array({own}));
    const Json othersList
        = shop.client.send("GET", shop.backend.url("/api/sales"), {}, authorised(otherToken)).json()["data"];
    QCOMPARE(othersList.size(), std::size_t {1});
    QVERIFY(othersList[0]["_id"] != own["_id"]);
}

void ShopBackendTest::shouldAnswerARepeatedKeyWithTheFirstAnswerWithoutWritingAgain()
{
    SignedInShop shop;
    const QString otherToken = shop.backend.createToken("bob", "shop-b", "owner");

    const HttpReply first = shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1");
    const HttpReply repeated = shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1");
    // The same key sent by another shop with another amount. Keys are kept per shop, so this has
    // to write a sale of 20 and not replay the first shop's answer of 10.
    const HttpReply otherShopsSameKey = shop.client.send("POST", shop.backend.url("/api/sales"),
        body({{"amount", 20}}), authorised(otherToken, "key-1"));

    QCOMPARE(first.status, 201);
    QCOMPARE(repeated.status, 201);
    // Compares the raw bytes, so the repeat must carry the same id and creation time, not just a
    // similar document.
    QCOMPARE(repeated.body, first.body);
    QCOMPARE(shop.listOf("/api/sales"), Json::array({first.json()["data"]}));
    QCOMPARE(otherShopsSameKey.status, 201);
    QCOMPARE(otherShopsSameKey.json()["data"]["amount"], 20);
}

void ShopBackendTest::shouldAnswerInProgressWhileTheFirstRequestOfAKeyRuns()
{
    SignedInShop shop;
    // The delay keeps the first request unfinished long enough for the second to arrive. Without
    // it the first could be done already, and the second would get the replayed 201 instead of a
    // 409.
    shop.backend.inject({{"path", "/api/sales"}, {"method", "POST"}, {"delay_ms", 1500}});
    const auto post = [&] {
        // start() hands back the reply without waiting for the answer. Using send() here would
        // finish one request before the next one left.
        return shop.client.start("POST", shop.backend.url("/api/sales"), body({{"amount", 1}}),
            authorised(shop.token, "key-1"));
    };

    // Both go out at once; whichever claims the key first is held by the delay.
    QNetworkReply* one = post();
    QNetworkReply* two = post();
    // Both requests are already under way before the first finish(), so waiting for one does not
    // hold back the other.
    std::array replies {HttpTestClient::finish(one), HttpTestClient::finish(two)};
    // Which request claims the key is left to chance, so the pair is ordered by status: 201 sorts
    // before 409, and done is then the request that wrote.
    std::sort(replies.begin(), replies.end(), [](const auto& a, const auto& b) { return a.status < b.status; });
    const auto& [done, inProgress] = replies;

    QCOMPARE(done.status, 201);
    QCOMPARE(inProgress.status, 409);
    QCOMPARE(inProgress.json()["success"], false);
    QCOMPARE(inProgress.json()["code"], "IDEMPOTENCY_IN_PROGRESS");
    // Once the first request is done, the key answers with that result. The 409 was a passing
    // state and must not have been stored as the key's answer.
    QCOMPARE(shop.call("POST", "/api/sales", body({{"amount", 1}}), "key-1").body, done.body);
    QCOMPARE(shop.listOf("/api/sales"), Json::array({done.json()["data"]}));
}

void ShopBackendTest::shouldReplayOnlyAnAnswerThatSettlesTheWrite_data()
{
    QTest::addColumn<int>("firstStatus");
    QTest::addColumn<int>("retryStatus");
    QTest::addColumn<int>("storedDocuments");

    // The first call gets 503 and writes nothing. The retry under the same key then reaches the
    // real handler, giving 201 and one stored sale; a stored 503 would leave the sale unwritten
    // for as long as the key is remembered.
    QTest::newRow("server error: retry runs") << 503 << 201 << 1;
    QTest::newRow("rate limit: retry runs") << 429 << 201 << 1;
    QTest::newRow("time-out: retry runs") << 408 << 201 << 1;
    // A 422 settles the matter, so it is kept for the key. The injection is used up by the retry,
    // which means the second 422 can only be the replayed answer, and no sale is stored.
    QTest::newRow("refusal: retry gets the refusal") << 422 << 422 << 0;
}

void ShopBackendTest::shouldReplayOnlyAnAnswerThatSettlesTheWrite()
{
    QFETCH(int, firstStatus);
    QFETCH(int, retryStatus);
    QFETCH(int, storedDocuments);
    SignedInShop shop;
    // One time only, for two reasons: the retry must reach the real handler unless the key
    // replays, and the list read at the end uses the same path and would otherwise get the
    // injected status as well.
    shop.backend.inject({{"path", "/api/sales"}, {"status", firstStatus}, {"times", 1}});

    const HttpReply first = shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1");
    const HttpReply retried = shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1");

    QCOMPARE(first.status, firstStatus);
    QCOMPARE(retried.status, retryStatus);
    QCOMPARE(shop.listOf("/api/sales").size(), std::size_t(storedDocuments));
}

void ShopBackendTest::shouldRunARetryAfresh_whenTheFirstAttemptWasDropped()
{
    SignedInShop shop;
    shop.backend.inject({{"path", "/api/sales"}, {"drop", true}, {"times", 1}});

    // Qt may send the dropped request again by itself, so the first call can end either
    // way; had the drop kept the key, no attempt after it could have written.
    static_cast<void>(shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1"));
    // Either this call writes the sale itself, or it replays the answer to the request Qt sent
    // again. Both give 201 and exactly one stored sale, which is all that is checked.
    const HttpReply retried = shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1");

    QCOMPARE(retried.status, 201);
    QCOMPARE(shop.listOf("/api/sales"), Json::array({retried.json()["data"]}));
}

void ShopBackendTest::shouldAnswerAnInjectedStatusOnlyForItsMethodAndTimes()
{
    SignedInShop shop;
    const Json refusal {{"success", false}, {"message", "Stock is locked"}, {"code", "LOCKED"}};
    // The method is given in lower case on purpose of the check below: it has to match a POST all
    // the same.
    shop.backend.inject({{"path", "/api/sales"}, {"method", "post"}, {"status", 422}, {"body", refusal}, {"times", 2}});
    // Without a method or a number of times, this applies to the GET below; without a body, the
    // backend has to supply its own refusal with success set to false.
    shop.backend.inject({{"path", "/api/vendors"}, {"status", 503}});

    const Json sale {{"amount", 1}};
    QCOMPARE(shop.call("POST", "/api/sales", body(sale)).json(), refusal);
    // A GET on the same path passes through and does not use up one of the two times. The POSTs
    // therefore run 422, 422, 201, with this read between the first two.
    QCOMPARE(shop.call("GET", "/api/sales").status, 200);
    QCOMPARE(shop.call("POST", "/api/sales", body(sale)).status, 422);
    QCOMPARE(shop.call("POST", "/api/sales", body(sale)).status, 201);

    const HttpReply withoutBody = shop.call("GET", "/api/vendors");
    QCOMPARE(withoutBody.status, 503);
    QCOMPARE(withoutBody.json()["success"], false);
}

void ShopBackendTest::shouldEndANoContentAnswerAtItsHeaders()
{
    SignedInShop shop;
    shop.backend.inject({{"path", "/api/sales"}, {"status", 204}});
    // A plain socket shows the bytes as they arrive, including where the answer ends, which a
    // finished network reply no longer tells.
    QTcpSocket socket;
    socket.connectToHost(shop.backend.baseUrl().host(), static_cast<quint16>(shop.backend.baseUrl().port()));
    QVERIFY(socket.waitForConnected());
    socket.write("GET /api/sales HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\nAuthorization: Bearer "
        + shop.token.toUtf8() + "\r\n\r\n");
    QByteArray answer;
    // The request asks for Connection: close, so the loop normally ends when the backend closes
    // the connection. The 5000 ms limit applies to each wait, not to the whole answer.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    // Data that arrives together with the close can still sit in the buffer after the loop has
    // seen the socket leave the connected state.
    answer += socket.readAll();

    QVERIFY2(answer.startsWith("HTTP/1.1 204"), answer.constData());
    // The blank line after the headers has to be the last thing received.
    QVERIFY2(answer.endsWith("\r\n\r\n"), answer.constData());
}

void ShopBackendTest::shouldDelayAnInjectedAnswer()
{
    SignedInShop shop;
    shop.backend.inject({{"path", "/api/sales"}, {"delay_ms", 400}});
    QElapsedTimer clock;
    clock.start();

    const HttpReply reply = shop.call("GET", "/api/sales");

    // An injected delay without a status holds back the real answer but does not replace it.
    QCOMPARE(reply.status, 200);
    // Only the lower bound is checked, so a slow machine cannot fail the test.
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
}

// A request still delayed when its test is over (its client gave up) must not write into
// the next test's shop, nor hold that test up. Sent by hand: a network client would send a
// dropped request again.
void ShopBackendTest::shouldDropADelayedRequest_whenAResetOvertakesIt()
{
    SignedInShop shop;
    // Left to run, the request would be answered 201 well within the wait below.
    shop.backend.inject({{"path", "/api/sales"}, {"method", "POST"}, {"delay_ms", 20000}});
    QTcpSocket held;
    held.connectToHost(shop.backend.baseUrl().host(), static_cast<quint16>(shop.backend.baseUrl().port()));
    QVERIFY(held.waitForConnected());
    const QByteArray sale = body({{"amount", 10}});
    held.write("POST /api/sales HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\nContent-Type: application/json\r\n"
               "Authorization: Bearer " + shop.token.toUtf8() + "\r\nContent-Length: "
        + QByteArray::number(sale.size()) + "\r\n\r\n" + sale);
    // Requests are recorded on arrival, before their delay is over. Waiting for the entry makes
    // sure the reset overtakes a request that is being held, and not one that has yet to arrive.
    QTRY_COMPARE(shop.backend.receivedRequests().size(), std::size_t {1});

    shop.backend.reset();

    QByteArray answer;
    // Ends as soon as the backend closes the connection. The limit of 60000 ms is longer than the
    // 20000 ms delay, so an answer that was merely late would still be caught.
    while (held.state() == QAbstractSocket::ConnectedState && held.waitForReadyRead(60000))
        answer += held.readAll();
    answer += held.readAll();
    QVERIFY2(answer.isEmpty(), answer.constData());
    // The token from before the reset is still accepted, so this reads the shop's list and finds
    // that the held sale was not written.
    QCOMPARE(shop.listOf("/api/sales"), Json::array());
}

void ShopBackendTest::shouldCloseTheConnectionWithoutAnAnswer_whenADropIsInjected()
{
    SignedInShop shop;
    // No number of times is given, so a request that Qt sends again by itself is dropped as well,
    // and the call is certain to end in an error.
    shop.backend.inject({{"path", "/api/sales"}, {"drop", true}});

    const HttpReply dropped = shop.call("POST", "/api/sales", body({{"amount", 10}}));

    // Status 0 means that no status line came back at all, as opposed to an error status the
    // backend chose.
    QCOMPARE(dropped.status, 0);
    QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    QVERIFY(dropped.body.isEmpty());
    // The drop costs one connection, not the backend: another path is still answered.
    QCOMPARE(shop.call("GET", "/api/vendors").status, 200);
}

void ShopBackendTest::shouldRecordTheRequestsItReceivedAsSent()
{
    SignedInShop shop;
    QUrl search = shop.backend.url("/api/sales");
    // Strict mode keeps %2B as it is written. The log has to show the query in that same encoded
    // form, since decoding it would turn a%2Bb into a+b and lose what was sent.
    search.setQuery(QStringLiteral("name=a%2Bb&page=2"), QUrl::StrictMode);
    const QByteArray payload = body({{"amount", 10}});

    QCOMPARE(shop.client.send("GET", search, {}, authorised(shop.token) << std::pair {"X-Actor-Id", "alice"}).status,
        200);
    QCOMPARE(shop.call("POST", "/api/sales", payload, "key-1").status, 201);
    shop.backend.inject({{"path", "/api/sales"}, {"status", 500}}); // test control traffic is not recorded
    const Json requests = shop.backend.receivedRequests();

    QCOMPARE(requests.size(), std::size_t {2});
    QCOMPARE(requests[0]["method"], "GET");
    QCOMPARE(requests[0]["path"], "/api/sales");
    QCOMPARE(requests[0]["query"], "name=a%2Bb&page=2");
    // Header names are looked up in lower case in the log, whatever case they were sent in.
    QCOMPARE(requests[0]["headers"]["x-actor-id"], "alice");
    // The token appears in the form loggedBearer() gives it, which identifies it without showing
    // it.
    QCOMPARE(requests[0]["headers"]["authorization"], Json(loggedBearer(shop.token)));
    QCOMPARE(requests[1]["method"], "POST");
    QCOMPARE(requests[1]["headers"]["idempotency-key"], "key-1");
    // The body is recorded as a string with the payload's exact text, not as nested JSON.
    QCOMPARE(requests[1]["body"], Json(payload.toStdString()));
    // The times are compared as text, and equality is allowed because both requests can fall into
    // the same instant.
    QVERIFY(requests[0]["receivedAt"].get<std::string>() <= requests[1]["receivedAt"].get<std::string>());
}

// The log that tests read back holds no secret in the clear: what a test needs of a token
// is which one came.
void ShopBackendTest::shouldRecordNoPasswordPinNorToken()
{
    SignedInShop shop;
    const QByteArray login = body({{"email", "kim@shop.test"}, {"password", "secret-guess"}});
    const QByteArray approval = body({{"user_id", "shop-a"}, {"pin", "2468"}});

    // No such account is created here and the outcome of the login is beside the point; what
    // counts is how its body is recorded.
    QCOMPARE(shop.client.send("POST", shop.backend.url("/api/users/login"), login).status, 200);
    // The approval is refused, but a refused request is recorded too, so its PIN has to be blanked
    // just the same.
    QCOMPARE(shop.call("POST", "/api/pos/approvals", approval).status, 400);
    const Json requests = shop.backend.receivedRequests();

    QCOMPARE(requests.size(), std::size_t {2});
    // The password member stays, with its value emptied, and the email is kept: the log still
    // shows which fields were sent.
    QCOMPARE(Json::parse(requests[0]["body"].get<std::string>()),
        Json({{"email", "kim@shop.test"}, {"password", ""}}));
    QCOMPARE(Json::parse(requests[1]["body"].get<std::string>()), Json({{"user_id", "shop-a"}, {"pin", ""}}));
    QCOMPARE(requests[1]["headers"]["authorization"], Json(loggedBearer(shop.token)));
    // Searches the whole log as text, so a token or password that slipped into some other field or
    // header is found as well.
    QVERIFY(requests.dump().find(shop.token.toStdString()) == std::string::npos);
    QVERIFY(requests.dump().find("secret-guess") == std::string::npos);
}

void ShopBackendTest::shouldForgetDocumentsInjectionsRequestsAndKeys_onReset()
{
    SignedInShop shop;
    const HttpReply before = shop.call("POST", "/api/sales", body({{"amount", 10}}), "key-1");
    // Given no number of times, this injection would still answer 503 after the reset if it were
    // kept.
    shop.backend.inject({{"path", "/api/vendors"}, {"status", 503}});

    shop.backend.reset();

    // Has to be the first check after the reset, because the API calls that follow are recorded
    // again.
    QCOMPARE(shop.backend.receivedRequests(), Json::array());
    QCOMPARE(shop.listOf("/api/sales"), Json::array());
    QCOMPARE(shop.call("GET", "/api/vendors").status, 200);
    // Reuses the key with another amount. Had the key been kept, the old answer for 10 would come
    // back; a different body shows that the write really ran.
    const HttpReply after = shop.call("POST", "/api/sales", body({{"amount", 20}}), "key-1");
    QCOMPARE(after.status, 201);
    QVERIFY(after.body != before.body);
}

void ShopBackendTest::shouldHideTheTestRoutes_withoutTheTestControlFlag()
{
    BackendProcess backend({}, BackendProcess::TestControl::Disabled);
    HttpTestClient client;

    const std::pair<QByteArray, QString> testRoutes[] {{"POST", "/__test/reset"}, {"POST", "/__test/inject"},
        {"GET", "/__test/requests"}, {"POST", "/__test/tokens"}};
    for (const auto& [method, path] : testRoutes) {
        // One body carries the fields of several test routes, so that a route that did exist would
        // not be turned down merely for lacking input.
        const HttpReply reply = client.send(method, backend.url(path),
            body({{"user_id", "u"}, {"tenant_id", "t"}, {"account_type", "owner"}, {"path", "/api/sales"}}));
        // The routes have to look absent: 404, not a 403 that would admit they exist.
        QCOMPARE(reply.status, 404);
    }
}

void ShopBackendTest::shouldServeTheTestRoutesOnlyToThisMachine()
{
    QHostAddress outward;
    // Any IPv4 address other than loopback will do; with several, the last one listed is used.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            outward = address;
    }
    if (outward.isNull())
        QSKIP("This machine has no address but loopback");
    // Listens on all IPv4 interfaces, so the same backend can be reached by its outward address
    // and by loopback.
    BackendProcess backend({"--host", "0.0.0.0"});
    HttpTestClient client;
    const auto at = [&](const QString& host, const QString& path) {
        // Keeps the port and path and swaps just the host.
        QUrl url = backend.url(path);
        url.setHost(host);
        return url;
    };

    // A connection to the machine's own outward address does not come from a loopback address, so
    // it stands in for a caller from another machine.
    const HttpReply fromOutside = client.send("GET", at(outward.toString(), "/__test/requests"));
    const HttpReply fromHere = client.send("GET", at("127.0.0.1", "/__test/requests"));
    const HttpReply apiFromOutside = client.send("GET", at(outward.toString(), "/api/sales"));

    QCOMPARE(fromOutside.status, 403);
    QCOMPARE(fromOutside.json()["code"], "FORBIDDEN");
    QCOMPARE(fromHere.status, 200);
    // 401 and not 403: the ordinary API is open to callers from outside and lacks nothing but a
    // token. The restriction to this machine covers the test routes alone.
    QCOMPARE(apiFromOutside.status, 401);
}

void ShopBackendTest::shouldExitWithCode2_whenThePortIsTaken()
{
    BackendProcess backend;
    const QString port = QString::number(backend.baseUrl().port());
    QProcess second;

    second.start(BackendProcess::programPath(), {"--port", port});

    // A sanitizer build on a busy machine takes seconds to start and give up.
    QVERIFY(second.waitForFinished(60000));
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(second.readAllStandardError()).trimmed(),
        "shop_backend: cannot listen on 127.0.0.1:" + port + ": address already in use");
    // Output on stdout would suggest a start that succeeded; the failure is reported on stderr
    // alone.
    QVERIFY(second.readAllStandardOutput().isEmpty());
}

void ShopBackendTest::shouldStopCleanlyAtOnce_onASignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("answerDelayed");

    // With an answer delayed, a request is still open when the signal comes. In the row without a
    // delay the request is finished, and what remains is an idle connection that could live for
    // the 3600 s set in the test.
    QTest::newRow("SIGTERM, an answer delayed") << int(SIGTERM) << true;
    QTest::newRow("SIGINT, an answer delayed") << int(SIGINT) << true;
    QTest::newRow("SIGTERM, connections kept alive") << int(SIGTERM) << false;
}

void ShopBackendTest::shouldStopCleanlyAtOnce_onASignal()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, answerDelayed);
    // The delay and the keep-alive time both outlast stop()'s limit: the stop cuts them short.
    BackendProcess backend({"--keep-alive-timeout", "3600"});
    HttpTestClient client;
    const QString token = backend.createToken("alice", "shop-a", "owner");
    QNetworkReply* held = nullptr;
    if (answerDelayed) {
        backend.inject({{"path", "/api/sales"}, {"delay_ms", 600000}});
        held = client.start("GET", backend.url("/api/sales"), {}, authorised(token));
        // The signal may be sent only once the backend holds the request; sent earlier, it could
        // stop a backend that has nothing to wait for.
        QTRY_COMPARE(backend.receivedRequests().size(), std::size_t {1});
    } else {
        QCOMPARE(client.send("GET", backend.url("/api/sales"), {}, authorised(token)).status, 200);
    }

    QCOMPARE(backend.stop(signalNumber), 0);
    // A stop lets the delayed request be answered early with its real result, whereas a reset
    // drops such a request without an answer.
    if (held)
        QCOMPARE(HttpTestClient::finish(held).status, 200);
}

void ShopBackendTest::shouldSeedADemoShopWithItsOwner()
{
    using shop_backend::DemoSeed;
    BackendProcess backend({"--seed-demo"});
    HttpTestClient client;
    const QString demoShop = QString::fromLatin1(DemoSeed::tenantId);
    const QString token = backend.createToken(QString::fromLatin1(DemoSeed::ownerId), demoShop, "owner");

    // The line breaks on both sides make sure the owner's address fills a whole line of the start
    // output.
    QVERIFY(backend.startOutput().contains("\ndemo owner: " + QString::fromLatin1(DemoSeed::ownerEmail) + '\n'));
    // Opens the database file of the running backend directly, because the stored password hash is
    // to be checked as it is kept. Parameters are bound counting from 1, while columns are read
    // counting from 0.
    shop_backend::Database database(backend.databasePath().toStdString());
    auto owner = database.prepare("SELECT tenant_id, account_type, password_hash FROM users WHERE email = ?1");
    owner.bind(1, DemoSeed::ownerEmail);
    QVERIFY(owner.step());
    QCOMPARE(QString::fromStdString(owner.text(0)), demoShop);
    QCOMPARE(QString::fromStdString(owner.text(1)), "owner");
    QVERIFY(owner.text(2).find(DemoSeed::ownerPassword) == std::string::npos);
    QVERIFY(shop_backend::PasswordHash::matches(owner.text(2), DemoSeed::ownerPassword));
    // Guards against a check that accepts any password, which the line above alone would not
    // notice.
    QVERIFY(!shop_backend::PasswordHash::matches(owner.text(2), DemoSeed::staffPassword));

    const auto prescriptions = [&] {
        return client.send("GET", backend.url("/api/prescriptions"), {}, authorised(token)).json()["data"];
    };
    const Json seeded = prescriptions();
    // Needed for the comparison after the reset: without it, two empty lists would pass as seeded
    // alike.
    QVERIFY(!seeded.empty());
    // A reset clears the shop and writes the demo data again, so a backend started with
    // --seed-demo does not end up empty.
    backend.reset();
    QCOMPARE(prescriptions().size(), seeded.size());
}

// The demo shop's shifts are closed against what their sales and movements add up to: the
// shift list's lines and the till's own report each add up to the cash they expected, a
// reset writes them alike, and the audit's day holds no sale of another day.
void ShopBackendTest::shouldSeedDemoShiftsThatAddUpAsRealOnesDo()
{
    using shop_backend::DemoSeed;
    BackendProcess backend({"--seed-demo"});
    HttpTestClient client;
    const QString token
        = backend.createToken(QString::fromLatin1(DemoSeed::ownerId), QString::fromLatin1(DemoSeed::tenantId), "owner");
    const auto read = [&](const QString& path) {
        return client.send("GET", backend.url(path), {}, authorised(token)).json();
    };
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const auto sum = [](const Json& object) {
        double total = 0;
        // Cash paid in counts up and every other kind of movement counts down: a pay_in of 20
        // beside another entry of 5 gives 15.
        for (const auto& [key, value] : object.items())
            total += key == "pay_in" ? value.get<double>() : -value.get<double>();
        return total;
    };

    // What a reset writes again: the same shifts with the same figures, stored anew.
    const auto figures = [&] {
        Json rows = read("/api/shifts")["data"];
        for (Json& row : rows) {
            // The ids and times differ between two seedings, so they are removed before the rows
            // are compared.
            for (const char* stamp : {"id", "opened_at", "closed_at"})
                row.erase(stamp);
        }
        return rows;
    };
    // Has to be read before the reset, as this is the state the newly written shifts are measured
    // against.
    const Json shifts = figures();
    backend.reset();

    QCOMPARE(shifts.size(), std::size_t(2));
    QCOMPARE(figures(), shifts);
    for (const Json& row : shifts) {
        // Without sales the sums below could hold for a shift of nothing but zeros.
        QVERIFY(row["total_sales"].get<double>() > 0);
        // Opening balance plus sales and pay-ins, less discounts and expenses, must give the net
        // cash: 100 + 250.50 + 10 - 0.50 - 30 = 330. Both sides are rounded to whole hundredths,
        // here 33000, because sums of doubles can differ in their last digits.
        QCOMPARE(std::llround((row["opening_balance"].get<double>() + row["total_sales"].get<double>()
                                  - row["total_discount"].get<double>() - row["total_expenses"].get<double>()
                                  + row["total_pay_in"].get<double>())
                     * 100),
            std::llround(row["net_cash"].get<double>() * 100));
        const Json& report = row["z_snapshot"];
        // The till's report comes to its expected cash by another route: the opening float, the
        // cash tenders alone, and the signed sum of the cash movements.
        QCOMPARE(std::llround((report["opening_float"].get<double>() + report["tenders"]["cash"].get<double>()
                                  + sum(report["cash_movements"]))
                     * 100),
            std::llround(row["expected_cash"].get<double>() * 100));
        QCOMPARE(report["cash"]["expected"], row["expected_cash"]);
    }
    // The high limit keeps paging from cutting the list short, which would make the comparison
    // with the audit fail for no good reason.
    const Json todaysSales = read("/api/sales?from=" + today + "&to=" + today + "&limit=1000")["data"];
    // offsetFromUtc() gives seconds and the parameter takes minutes, so 7200 becomes 120. The
    // audit needs the offset to place the start and end of the local day.
    const Json audited = read("/api/pos/audit/staff-summary?range=today&as_of=" + today + "&tz_offset_min="
        + QString::number(QDateTime::currentDateTime().offsetFromUtc() / 60));
    // The audit may count fewer bills than the day has sales, but not more; more would mean that
    // it took in sales of another day.
    QVERIFY2(audited["kpis"]["bills"].get<std::size_t>() <= todaysSales.size(), audited.dump().c_str());
}

// The moc file has to be included at the end of this source, because the class with Q_OBJECT is
// defined here and not in a header.
ZZ_TEST_GUILESS_MAIN(shop_backend_test, ShopBackendTest)
#include "shop_backend_test.moc"
