// The limits the local backend puts on every request, whatever the route: how deep a
// body's JSON may nest, how large a body may be, and how long a client may take over it.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "refusal_code.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "test_entries.h"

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

// The largest JSON body, and the largest multipart form (a workbook to import with its fields).
constexpr qsizetype maxJsonBytes = 256 * 1024;
constexpr qsizetype maxFormBytes = 6 * 1024 * 1024;

// A staff login for nobody of exactly `size` bytes: its padding is a list of texts, none
// longer than a text may be.
QByteArray loginOfSize(qsizetype size)
{
    QByteArray body = "{\"email\":\"nobody@shop.test\",\"password\":\"x\",\"pad\":[";
    const QByteArray end = "]}";
    while (body.size() + end.size() < size) {
        const qsizetype room = size - body.size() - end.size() - 3; // quotes and a comma
        const qsizetype text = std::clamp<qsizetype>(room, 0, 30000);
        body += "\"" + QByteArray(text, 'x') + "\"" + (room > 30000 ? "," : "");
        if (room <= 30000)
            body += QByteArray(size - body.size() - end.size(), ' ');
    }
    return body + end;
}

// A plain TCP connection to the backend, for requests an HTTP client would not send:
// headers with only part of their body, or headers that never end.
class RawConnection {
public:
    explicit RawConnection(const QUrl& base)
    {
        socket_.connectToHost(base.host(), static_cast<quint16>(base.port()));
        socket_.waitForConnected(5000);
    }

    void send(const QByteArray& bytes)
    {
        socket_.write(bytes);
        socket_.waitForBytesWritten(5000);
    }

    // The answer once its headers and its Content-Length of body are in; status 0 when
    // none came within the time.
    HttpReply answer(int timeoutMs = 5000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!complete() && socket_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            received_ += socket_.readAll();
        received_ += socket_.readAll();
        HttpReply reply;
        if (!complete())
            return reply;
        const qsizetype headersEnd = received_.indexOf("\r\n\r\n");
        reply.status = received_.mid(9, 3).toInt();
        reply.body = received_.mid(headersEnd + 4);
        return reply;
    }

    // Whether the server closed the connection within the time.
    bool closedWithin(int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        // Once at least, so that a close that came already is seen.
        do {
            socket_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        } while (socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired());
        return socket_.state() != QAbstractSocket::ConnectedState;
    }

    [[nodiscard]] bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }

private:
    bool complete() const
    {
        const qsizetype headersEnd = received_.indexOf("\r\n\r\n");
        if (headersEnd < 0)
            return false;
        const QByteArray headers = received_.left(headersEnd).toLower();
        const qsizetype length = headers.indexOf("content-length: ");
        const qsizetype lineEnd = headers.indexOf("\r\n", length);
        const qsizetype bodyLength = length < 0 ? 0 : headers.mid(length + 16, lineEnd - length - 16).toLongLong();
        return received_.size() >= headersEnd + 4 + bodyLength;
    }

    QTcpSocket socket_;
    QByteArray received_;
};

// A client as most HTTP clients are: it writes its whole request, stopping only when
// the connection fails, and reads the answer afterwards. Answers the status read, or 0
// when a write failed or no answer could be read.
int statusAfterSendingEverything(const QUrl& base, const std::vector<QByteArray>& pieces, int pauseMs)
{
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<quint16>(base.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool written = connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (const QByteArray& piece : pieces) {
        QTest::qSleep(pauseMs);
        for (qsizetype done = 0; written && done < piece.size();) {
            const ssize_t sent = send(descriptor, piece.constData() + done, piece.size() - done, MSG_NOSIGNAL);
            written = sent > 0;
            done += std::max<ssize_t>(sent, 0);
        }
    }
    char answer[12] {};
    const bool read = written && recv(descriptor, answer, sizeof answer, MSG_WAITALL) == sizeof answer;
    close(descriptor);
    return read ? QByteArray(answer + 9, 3).toInt() : 0;
}

} // namespace

class RequestLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A short keep-alive, so that a client silent after its first bytes is cut off soon.
        backend_ = std::make_unique<BackendProcess>(QStringList {"--keep-alive-timeout", "1"});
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
                   {{{"update", {{"name", "projects/p/databases/(default)/documents/notes/u1"}, {"fields", Json::object()}}}}}}}
            << 200 << "INVALID_ARGUMENT";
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

    void shouldAnswerBeforeReadingABody_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        QTest::newRow("no token, 100 MB") << "/api/sales" << QByteArray("Content-Length: 104857600\r\n") << 401
                                          << "UNAUTHORIZED";
        QTest::newRow("unknown token, 100 MB")
            << "/api/sales" << QByteArray("Authorization: Bearer nope\r\nContent-Length: 104857600\r\n") << 401
            << "UNAUTHORIZED";
        QTest::newRow("signed in, one byte over 16 MB")
            << "/api/sales" << QByteArray("Authorization: Bearer {token}\r\nContent-Length: 16777217\r\n") << 413
            << "PAYLOAD_TOO_LARGE";
        QTest::newRow("staff login, one byte over 16 MB")
            << "/api/users/login" << QByteArray("Content-Length: 16777217\r\n") << 413 << "PAYLOAD_TOO_LARGE";
        QTest::newRow("Firestore, one byte over 16 MB")
            << "/v1/projects/p/databases/(default)/documents:commit" << QByteArray("Content-Length: 16777217\r\n")
            << 413 << "INVALID_ARGUMENT";
        QTest::newRow("signed in, chunked")
            << "/api/sales" << QByteArray("Authorization: Bearer {token}\r\nTransfer-Encoding: chunked\r\n") << 411
            << "LENGTH_REQUIRED";
        QTest::newRow("signed in, no length") << "/api/sales" << QByteArray("Authorization: Bearer {token}\r\n") << 411
                                              << "LENGTH_REQUIRED";
    }

    void shouldAnswerBeforeReadingABody()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        QFETCH(QString, code);
        RawConnection connection(backend_->baseUrl());

        // Only the start of the body: a server that waited for the rest would never answer.
        connection.send("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: shop\r\nContent-Type: application/json\r\n"
            + QByteArray(headers).replace("{token}", token_.toUtf8()) + "\r\n{\"amount\": ");
        const HttpReply reply = connection.answer();

        QCOMPARE(reply.status, status);
        QCOMPARE(QString::fromStdString(refusalCode(reply.json())), code);
        QVERIFY(connection.closedWithin(5000));
        QCOMPARE(client_.send("GET", backend_->url("/api/sales"), {}, signedIn()).json()["data"], Json::array());
    }

    // Most clients send their whole body before they read anything, and a busy machine may
    // take seconds over it: the refusal must still be there to read afterwards.
    void shouldKeepTheRefusalForAClientThatSendsItsWholeBodyFirst()
    {
        std::vector<QByteArray> pieces {"POST /api/users/login HTTP/1.1\r\nHost: shop\r\nContent-Type: application/json\r\n"
                                        "Content-Length: "
            + QByteArray::number(maxJsonBytes + 1) + "\r\n\r\n"};
        for (int piece = 0; piece < 8; ++piece)
            pieces.emplace_back(maxJsonBytes / 8 + (piece == 7 ? 1 : 0), ' ');

        QCOMPARE(statusAfterSendingEverything(backend_->baseUrl(), pieces, 600), 413);
    }

    void shouldTakeABodyUpToTheLimitOfItsKindButNotOneByteMore()
    {
        // A staff login that is no staff login answers briefly, whatever the body carries.
        const auto login = [&](qsizetype size) {
            return client_.send("POST", backend_->url("/api/users/login"), loginOfSize(size));
        };
        // A form with a file that is no workbook, and a field to fill it up: refused by the
        // route, once taken in.
        const auto form = [&](qsizetype size) {
            const QByteArray boundary = "zzlimit";
            const QByteArray file = "--" + boundary
                + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.xlsx\"\r\n\r\n" + QByteArray(1000, 'x');
            const QByteArray field = "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"pad\"\r\n\r\n";
            const QByteArray tail = "\r\n--" + boundary + "--\r\n";
            const QByteArray body
                = file + field + QByteArray(size - file.size() - field.size() - tail.size(), 'x') + tail;
            auto headers = signedIn();
            headers.append({"Content-Type", "multipart/form-data; boundary=" + boundary});
            return client_.send("POST", backend_->url("/api/inventory/bulk-import?category=frames"), body, headers);
        };

        const HttpReply taken = login(maxJsonBytes);
        const HttpReply refused = login(maxJsonBytes + 1);
        const HttpReply formTaken = form(maxFormBytes);
        const HttpReply formRefused = form(maxFormBytes + 1);

        QCOMPARE(taken.status, 200);
        QCOMPARE(taken.json(), Json({{"success", true}, {"isStaff", false}}));
        QCOMPARE(refused.status, 413);
        QCOMPARE(refusalCode(refused.json()), "PAYLOAD_TOO_LARGE");
        QVERIFY2(formTaken.status >= 400 && formTaken.status != 413, formTaken.body.constData());
        QCOMPARE(formRefused.status, 413);
    }

    // Seventy clients that each send the head of a request a byte now and then, as one
    // attack does: an address keeps no more than its share of the workers, and a head that
    // has not come whole within its time is cut off, so that a signed-in request is still
    // answered (the client gives up after 15 s).
    void shouldServeASignedInRequestWhile70ClientsDawdleOverTheirHeads()
    {
        std::vector<std::unique_ptr<RawConnection>> dawdlers;
        // A header byte now and then: no read of theirs times out.
        const auto dribble = [&] {
            for (const auto& dawdler : dawdlers)
                dawdler->send("X");
        };
        for (int i = 0; i < 70; ++i) {
            dawdlers.push_back(std::make_unique<RawConnection>(backend_->baseUrl()));
            dawdlers.back()->send("GET /api/sales HTTP/1.1\r\nHost: shop\r\n");
        }
        QTimer dribbling;
        QObject::connect(&dribbling, &QTimer::timeout, dribble);
        dribbling.start(300);

        const HttpReply read = client_.send("GET", backend_->url("/api/sales"), {}, signedIn());

        QCOMPARE(read.status, 200);
        const auto stillOpen = [&] {
            return std::count_if(dawdlers.begin(), dawdlers.end(), [](const auto& dawdler) { return !dawdler->closedWithin(0); });
        };
        QTRY_VERIFY(stillOpen() <= 16);
        QTRY_COMPARE(stillOpen(), 0);
    }

    void shouldCutOffAClientThatStopsInTheMiddleOfItsRequest_data()
    {
        QTest::addColumn<QByteArray>("start");

        QTest::newRow("headers") << QByteArray("GET /api/sales HTTP/1.1\r\nHost: shop\r\nAuthorization: Bea");
        QTest::newRow("body") << QByteArray("POST /api/users/login HTTP/1.1\r\nHost: shop\r\n"
                                            "Content-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"email\"");
    }

    void shouldCutOffAClientThatStopsInTheMiddleOfItsRequest()
    {
        QFETCH(QByteArray, start);
        RawConnection connection(backend_->baseUrl());

        connection.send(start);

        QVERIFY(connection.isOpen());
        QVERIFY(connection.closedWithin(6000));
    }

private:
    HttpTestClient::Headers signedIn() const { return {{"Authorization", "Bearer " + token_.toUtf8()}}; }

    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
    QString token_;
};

ZZ_TEST_GUILESS_MAIN(request_limits_test, RequestLimitsTest)
#include "request_limits_test.moc"
