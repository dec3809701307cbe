/*
 * Drives ApiService against the fixture's backend and checks both ends of an exchange: the
 * ApiResult the caller gets and, where it matters, the request the backend logged. Faults are
 * injected for a path before the call, then QCoro::waitFor runs the coroutine to its end. Reads
 * may fall back on the answers kept in SettingsStore, and writes on the outbox in the local
 * database, so the tests seed or inspect those as well. One fixture and one service are shared by
 * the whole class; init resets the fixture and signs in before every test and data row.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "json_qtest.h"
#include "log_capture.h"
#include "logged_bearer.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/http/read_failure.h"
#include "services/http/session_expiry.h"
#include "services/http/session_token.h"
#include "services/http/write_hooks.h"
#include "shop_fixture.h"
#include "stopped_backend.h"
#include "test_entries.h"
#include "sync_test_values.h"
#include "backend_paths.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

// The shared client's live limit, which a sanitizer build on a busy machine answers within
// (its first answers there have taken past 1.5 s); a shorter replay limit than its 30 s keeps
// the time-out cases quick. A delay beyond the live limit stays within the replay limit.
const ApiService::TimeLimits kClientLimits{4000ms, 12000ms};
// Between the two limits: a live request gives up about 4 s before the delayed answer is due,
// while a replay still has about 4 s to spare.
constexpr int kBeyondLiveLimitMs = 8000;


// ordered_json keeps the order of keys, so comparing these compact dumps also compares that order.
QString dumped(const Json& value) { return QString::fromStdString(value.dump()); }

// How the session stands when its requests are refused with 401.
enum class Session {
  Revoked,    // signed in, with a token the backend has revoked
  Tokenless,  // a session stored by an earlier run, whose token was not kept
  Nobody,     // nobody signed in
};

// Write hooks that add their name to the body's "hooks". The first waits a moment, as a
// hook that waits on the local database does; the broken one fails after changing its copy.
QCoro::Task<Json> stampFirstAfterAWait(QString, QString, Json body, QString) {
  // The parameters are taken by value and so live in the coroutine's frame across this suspension;
  // references to a caller's temporaries could dangle by the time it resumes.
  co_await QCoro::sleepFor(20ms);
  // On a body without hooks, [] inserts a null and push_back turns it into an array, so the first
  // hook needs no set-up.
  body["hooks"].push_back("first");
  co_return body;
}
QCoro::Task<Json> stampThenFail(QString, QString, Json body, QString) {
  body["hooks"].push_back("broken");
  // The bodies in these tests are objects, so the throw is taken and the co_return below it is not
  // reached. The added name is lost with this copy of the body.
  if (body.is_object()) {
    throw std::runtime_error("hook broke");
  }
  co_return body;
}
QCoro::Task<Json> stampLast(QString, QString, Json body, QString) {
  body["hooks"].push_back("last");
  co_return body;
}

}  // namespace

class ApiServiceTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once for the class. The service is built after the fixture, and cleanupTestCase destroys
  // the two the other way round.
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    api_ = std::make_unique<ApiService>(kClientLimits);
  }
  // Tests clear the settings, change the token or leave faults behind without putting things back;
  // they count on this running before the next test or data row.
  void init() {
    fixture_->reset();
    fixture_->signIn();
  }
  void cleanupTestCase() {
    api_.reset();
    fixture_.reset();
  }

  // The cache key is the path, an underscore and the parameters as compact JSON; without
  // parameters it ends in the underscore. The two reads therefore leave two entries that do not
  // overwrite each other.
  void shouldCacheAPlainAnswerUnderItsUrlAndParameters() {
    const ApiResult withParams = QCoro::waitFor(api_->get(kSales, Json{{"q", "frames"}}));
    const ApiResult plain = QCoro::waitFor(api_->get(kSales));

    QVERIFY(withParams.ok() && plain.ok());
    QCOMPARE(ShopFixture::cachedAnswer(QStringLiteral("/api/sales_{\"q\":\"frames\"}")),
             dumped(withParams.value().body));
    QCOMPARE(ShopFixture::cachedAnswer(QStringLiteral("/api/sales_")), dumped(plain.value().body));
  }

  // The newest answer replaces the older one of its key, and answers a later failed read,
  // marked as the cache's copy; a live answer is not marked.
  void shouldKeepTheNewestAnswerOfAKey() {
    const QString older = QStringLiteral("{\"data\":[{\"id\":\"older\"}]}");
    // SettingsStore keeps the answer under the cache key with http_cache_ in front; cachedAnswer
    // takes the key without that prefix.
    SettingsStore::instance().set(SettingsKey<QString>(QStringLiteral("http_cache_/api/sales_")), older);
    QCOMPARE(ShopFixture::cachedAnswer(QStringLiteral("/api/sales_")), older);

    const ApiResult fresh = QCoro::waitFor(api_->get(kSales));
    QVERIFY(fresh.ok());
    // Makes sure the seeded text and the live answer differ, since the comparison below would
    // otherwise pass without a replacement.
    QVERIFY(dumped(fresh.value().body) != older);
    QVERIFY(!fresh.value().fromCache);
    QCOMPARE(ShopFixture::cachedAnswer(QStringLiteral("/api/sales_")), dumped(fresh.value().body));

    fixture_->backend.inject({{"path", "/api/sales"}, {"status", 503}});
    const ApiResult offline = QCoro::waitFor(api_->get(kSales));
    QVERIFY(offline.ok());
    QCOMPARE(dumped(offline.value().body), dumped(fresh.value().body));
    QVERIFY(offline.value().fromCache);
  }

  // An answer is kept byte for byte as the backend wrote it, and a failed read gets it
  // back; an answer without JSON is never kept.
  void shouldKeepAnAnswerAsTheBackendWroteIt_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("spaced, with a trailing zero")
        << QByteArray("{ \"data\" : [ {\"id\": \"7\", \"price\": 2.50} ],\n  \"total\":1e2 }\r\n") << true;
    QTest::newRow("escaped and plain text")
        << QByteArray("{\"name\":\"caf\\u00e9 \\\"7\\\" \\/\",\"note\":\"Caf\xc3\xa9 \xd9\x86\xd8\xb8\xd8\xa7\xd8\xb1\xd8\xa9\"}")
        << true;
    QTest::newRow("after a byte order mark") << QByteArray("\xef\xbb\xbf{\"data\":[1]}") << true;
    QTest::newRow("text") << QByteArray("<html>{\"data\":[]}</html>") << false;
    QTest::newRow("blank") << QByteArray(" \r\n") << false;
  }
  void shouldKeepAnAnswerAsTheBackendWroteIt() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, kept);
    // With times set to 1 the answer is meant for the first read; the second meets the 503
    // injected further down.
    fixture_->backend.inject({{"path", "/api/sales"}, {"status", 200}, {"raw_body", answer.toStdString()}, {"times", 1}});

    // The read must succeed in all rows, also where the 200 carries no JSON and nothing can be
    // kept from it.
    QVERIFY(QCoro::waitFor(api_->get(kSales)).ok());

    const std::optional<QString> cached = ShopFixture::cachedAnswer(QStringLiteral("/api/sales_"));
    // The text itself is compared, not the parsed JSON, so lost spacing, a 2.50 turned into 2.5 or
    // an escape written out would fail.
    QCOMPARE(cached, kept ? std::optional(QString::fromUtf8(answer)) : std::nullopt);
    fixture_->backend.inject({{"path", "/api/sales"}, {"status", 503}});
    const ApiResult offline = QCoro::waitFor(api_->get(kSales));
    QVERIFY(offline.ok());
    QCOMPARE(ApiService::isOfflineAck(offline.value()), !kept);
    if (kept) {
      // Json::parse skips a leading byte order mark, so the row that has one is compared like the
      // others.
      QCOMPARE(offline.value().body, Json::parse(answer.toStdString()));
    }
  }

  // A 201 or 204 answers the read as a success, yet the copy already kept must stay as it was.
  void shouldLeaveTheCacheAloneForOtherSuccessStatuses_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("201") << 201;
    QTest::newRow("204") << 204;
  }
  void shouldLeaveTheCacheAloneForOtherSuccessStatuses() {
    QFETCH(int, status);
    const SettingsKey<QString> key{QStringLiteral("http_cache_/api/sales_")};
    SettingsStore::instance().set(key, QStringLiteral("{\"kept\":true}"));
    fixture_->backend.inject({{"path", "/api/sales"}, {"status", status}});

    const ApiResult result = QCoro::waitFor(api_->get(kSales));

    QVERIFY(result.ok());
    QCOMPARE(result.value().status, status);
    QCOMPARE(ShopFixture::cachedAnswer(QStringLiteral("/api/sales_")), QStringLiteral("{\"kept\":true}"));
  }

  // How a failed GET is answered: the cached copy, the offline acknowledgement, or the error.
  void shouldAnswerAFailedReadFromTheCache_data() {
    // In the cached column a null string means that no copy is stored, while an empty one stores
    // an empty copy. The expected column holds the body's JSON, or the word error and a status.
    QTest::addColumn<Json>("fault");
    QTest::addColumn<QString>("cached");
    QTest::addColumn<QString>("expected");
    const QString copy = QStringLiteral("{\"data\":[{\"id\":\"7\"}]}");
    const QString ack =
        QStringLiteral("{\"data\":[],\"success\":true,\"offline\":true,\"message\":\"Operating in offline mode\"}");
    QTest::newRow("401 with a copy") << Json{{"status", 401}} << copy << copy;
    QTest::newRow("500 with a copy") << Json{{"status", 500}} << copy << copy;
    QTest::newRow("dropped with a copy") << Json{{"drop", true}} << copy << copy;
    QTest::newRow("answer not JSON with a copy") << Json{{"status", 200}, {"raw_body", "<html>"}} << copy << copy;
    QTest::newRow("timed out with a copy") << Json{{"delay_ms", kBeyondLiveLimitMs}} << copy << copy;
    // Copying such an answer would overflow the stack; it reads as no answer at all.
    QTest::newRow("answer nested too deep with a copy")
        << Json{{"status", 503}, {"raw_body", std::string(100000, '[') + std::string(100000, ']')}} << copy << copy;
    QTest::newRow("503 without a copy") << Json{{"status", 503}} << QString() << ack;
    // An empty copy, or one that does not parse, counts as none, so the read ends in the
    // acknowledgement.
    QTest::newRow("empty copy") << Json{{"status", 503}} << QStringLiteral("") << ack;
    QTest::newRow("copy that is not JSON") << Json{{"status", 503}} << QStringLiteral("{not json") << ack;
    // A 404 is passed on as an error and leaves the copy in the store; a 403 also removes it.
    QTest::newRow("404 with a copy") << Json{{"status", 404}} << copy << QStringLiteral("error 404");
    // A right taken away: the copy goes too, so that nothing shows what is no longer allowed.
    QTest::newRow("403 with a copy") << Json{{"status", 403}} << copy << QStringLiteral("error 403");
  }
  void shouldAnswerAFailedReadFromTheCache() {
    QFETCH(Json, fault);
    QFETCH(QString, cached);
    QFETCH(QString, expected);
    if (!cached.isNull()) {
      SettingsStore::instance().set(SettingsKey<QString>(QStringLiteral("http_cache_/api/sales_")), cached);
    }
    fault["path"] = "/api/sales";
    fixture_->backend.inject(fault);

    const ApiResult result = QCoro::waitFor(api_->get(kSales));

    if (expected.startsWith(QStringLiteral("error "))) {
      QVERIFY(!result.ok());
      // For error 404, mid(6) cuts off the first six characters and leaves 404.
      QCOMPARE(result.error().status.value_or(0), expected.mid(6).toInt());
      QCOMPARE(ShopFixture::cachedAnswer(QStringLiteral("/api/sales_")).has_value(), expected.endsWith("404"));
      return;
    }
    QVERIFY(result.ok());
    // The caller sees 200 whatever the backend answered, be it 401, 500 or nothing.
    QCOMPARE(result.value().status, 200);
    QCOMPARE(dumped(result.value().body), expected);
  }

  // With nothing kept, a read says whether the backend was reached and failed or could
  // not be reached at all, so that a screen does not call a failing server "offline".
  void shouldTellAFailingBackendFromAnUnreachableOne_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<ReadFailure>("expected");
    QTest::newRow("500") << Json{{"status", 500}} << ReadFailure::ServerFailed;
    QTest::newRow("503") << Json{{"status", 503}} << ReadFailure::ServerFailed;
    QTest::newRow("connection broken off") << Json{{"drop", true}} << ReadFailure::ServerFailed;
    QTest::newRow("answer not JSON") << Json{{"status", 200}, {"raw_body", "<html>"}} << ReadFailure::ServerFailed;
    // A time-out counts as no network, whereas a dropped connection counts as a failing server.
    QTest::newRow("timed out") << Json{{"delay_ms", kBeyondLiveLimitMs}} << ReadFailure::NoNetwork;
    QTest::newRow("backend stopped") << Json() << ReadFailure::NoNetwork;
  }
  void shouldTellAFailingBackendFromAnUnreachableOne() {
    QFETCH(Json, fault);
    QFETCH(ReadFailure, expected);
    // Declared outside the if so that it lives until the test returns; inside the branch it would
    // be destroyed before the read is sent.
    std::optional<StoppedBackend> stopped;
    if (fault.is_null()) {
      stopped.emplace(fixture_->backend);
    } else {
      fault["path"] = "/api/sales";
      fixture_->backend.inject(fault);
    }

    const ApiResult result = QCoro::waitFor(api_->get(kSales));

    QVERIFY(result.ok());
    QVERIFY(ApiService::isOfflineAck(result.value()));
    QCOMPARE(readFailureOf(result), std::optional(expected));
  }

  void shouldLogTheCacheFallback() {
    // An empty list is still a copy: it counts as a cache hit.
    SettingsStore::instance().set(SettingsKey<QString>(QStringLiteral("http_cache_/api/sales_")), QStringLiteral("[]"));
    fixture_->backend.inject({{"path", "/api/sales"}, {"status", 500}});
    LogCapture log;

    const ApiResult result = QCoro::waitFor(api_->get(kSales));

    QVERIFY(result.ok());
    QVERIFY(log.contains(QStringLiteral("📡 Offline Mode Notice for GET /api/sales: HTTP 500")));
    QVERIFY(log.contains(QStringLiteral("📦 [Offline Cache Hit] Returning cached data for /api/sales")));
  }

  // A 401 on a request in a session's name means the sign-in expired: it is reported
  // once per token however many requests fail, and a read still answers from the cache
  // without being logged as offline. With nobody signed in it says nothing of a session.
  void shouldTellAnExpiredSignInOnce_data() {
    QTest::addColumn<Session>("session");
    QTest::addColumn<int>("expectedReports");
    QTest::newRow("revoked token") << Session::Revoked << 1;
    QTest::newRow("stored session without a token") << Session::Tokenless << 1;
    QTest::newRow("nobody signed in") << Session::Nobody << 0;
  }
  void shouldTellAnExpiredSignInOnce() {
    QFETCH(Session, session);
    QFETCH(int, expectedReports);
    if (session == Session::Nobody) {
      SettingsStore::instance().clear();
    }
    SessionToken::set(session == Session::Revoked ? fixture_->revokedToken() : QString());
    const QString copy = QStringLiteral("{\"data\":[{\"id\":\"7\"}]}");
    // Stored only now, because the clear() above would wipe a copy seeded earlier.
    SettingsStore::instance().set(SettingsKey<QString>(QStringLiteral("http_cache_/api/sales_")), copy);
    SessionExpiry expiry;
    api_->reportExpiredSessionTo(&expiry);
    QSignalSpy reports(&expiry, &SessionExpiry::expired);
    LogCapture log;

    // Three refused requests, a write among them, must give a single report.
    const ApiResult read = QCoro::waitFor(api_->get(kSales));
    const ApiResult written = QCoro::waitFor(api_->post(kSales, Json{{"amount", 3}}));
    const ApiResult readAgain = QCoro::waitFor(api_->get(kSales));
    // The service outlives this test while expiry does not, so the pointer is taken back here,
    // before the checks: a failing QCOMPARE returns at once and would skip a later reset.
    api_->reportExpiredSessionTo(nullptr);

    QCOMPARE(int(reports.size()), expectedReports);
    QCOMPARE(expiry.hasExpired(), expectedReports > 0);
    QVERIFY(read.ok() && readAgain.ok());
    QCOMPARE(dumped(readAgain.value().body), copy);
    // The refused write comes back as a 401 rather than an offline acknowledgement; only the reads
    // have a copy to answer with.
    QCOMPARE(written.error().status.value_or(0), 401);
    QVERIFY(!log.mentions(QStringLiteral("Offline Mode")));
    QVERIFY(!log.mentions(QStringLiteral("could not be reached")));
  }

  // A 401 from the login path speaks of the password just given, not of the session that init
  // opened, so no report may follow.
  void shouldNotTakeAWrongPasswordForAnExpiredSignIn() {
    SessionExpiry expiry;
    api_->reportExpiredSessionTo(&expiry);
    QSignalSpy reports(&expiry, &SessionExpiry::expired);

    const ApiResult result = QCoro::waitFor(api_->post(
        QStringLiteral("/api/users/login"), Json{{"email", ShopFixture::kStaffEmail}, {"password", "not the password"}}));
    api_->reportExpiredSessionTo(nullptr);

    QCOMPARE(result.error().status.value_or(0), 401);
    QCOMPARE(int(reports.size()), 0);
  }

  // Once per token does not mean once for good: after a working token, the next one that is
  // refused is reported again.
  void shouldTellEachNewSignInThatExpires() {
    SessionExpiry expiry;
    api_->reportExpiredSessionTo(&expiry);
    QSignalSpy reports(&expiry, &SessionExpiry::expired);

    SessionToken::set(fixture_->revokedToken());
    const ApiResult first = QCoro::waitFor(api_->get(kSales));
    SessionToken::set(fixture_->token());
    const ApiResult valid = QCoro::waitFor(api_->get(kSales));
    SessionToken::set(fixture_->revokedToken());
    const ApiResult second = QCoro::waitFor(api_->get(kSales));
    api_->reportExpiredSessionTo(nullptr);

    // All three reads succeed, the refused ones through the acknowledgement or the copy that the
    // valid read leaves.
    QVERIFY(first.ok() && valid.ok() && second.ok());
    QCOMPARE(int(reports.size()), 2);
  }

  void shouldNameTheActorTerminalAndSession() {
    const ApiResult result = QCoro::waitFor(api_->get(kSales));
    Q_UNUSED(result);

    const Json request = fixture_->requestsTo(kSales).at(0);
    QCOMPARE(requestHeader(request, "x-actor-id"), Json(ShopFixture::kUser));
    QCOMPARE(requestHeader(request, "x-account-type"), Json("owner"));
    QCOMPARE(requestHeader(request, "x-terminal-id"), Json(ShopFixture::kTerminal));
    QCOMPARE(requestHeader(request, "authorization"), Json(loggedBearer(fixture_->token())));
  }

  void shouldSendNoIdentityWhenNobodyIsSignedIn() {
    // The stored session and the token are cleared separately, so that neither can still supply a
    // header.
    SettingsStore::instance().clear();
    SessionToken::clear();

    const ApiResult result = QCoro::waitFor(api_->get(kSales));
    Q_UNUSED(result);

    // A header that was not sent reads as a null Json, which is what Json() stands for in the
    // checks.
    const Json request = fixture_->requestsTo(kSales).at(0);
    QCOMPARE(requestHeader(request, "x-actor-id"), Json());
    QCOMPARE(requestHeader(request, "x-account-type"), Json());
    QCOMPARE(requestHeader(request, "x-terminal-id"), Json());
    QCOMPARE(requestHeader(request, "authorization"), Json());
  }

  // Unescaped, the slash in the id would add a path segment, ? would begin the query and # a
  // fragment. In the query, + has to become %2B because many servers read a bare + as a space, and
  // é goes out as its two UTF-8 bytes, %C3%A9.
  void shouldKeepOutsideValuesInsideTheirUrlPart() {
    const QString id = QStringLiteral("a/b c+d?e#f");

    const ApiResult item = QCoro::waitFor(api_->get(ApiUrl::item(kSales, id)));
    const ApiResult query = QCoro::waitFor(api_->get(kSales, Json{{"q", "a+b c&d=e/é"}, {"n", 5}}));
    Q_UNUSED(item);
    Q_UNUSED(query);

    const Json requests = fixture_->backend.receivedRequests();
    QCOMPARE(requests.at(0)["path"], Json("/api/sales/a%2Fb%20c%2Bd%3Fe%23f"));
    QCOMPARE(requests.at(1)["query"], Json("q=a%2Bb%20c%26d%3De%2F%C3%A9&n=5"));
  }

  // An unset bound goes out as the parameter's bare name, which the backend reads as unset.
  void shouldSendANullParameterAsItsBareName() {
    // A null gives from and to without an equals sign, while the empty search keeps its own and
    // goes out as search=.
    const ApiResult page = QCoro::waitFor(
        api_->get(kSales, Json{{"type", "all"}, {"from", nullptr}, {"to", nullptr}, {"search", ""}, {"page", 1}}));

    QVERIFY(page.ok());
    QCOMPARE(page.value().status, 200);
    QCOMPARE(page.value().body.at("pageInfo").at("total"), Json(0));
    QCOMPARE(fixture_->requestsTo(kSales).at(0)["query"], Json("type=all&from&to&search=&page=1"));
  }

  // Every answer class of a write: answered, kept in the outbox with the acknowledgement
  // of its method, or refused.
  void shouldSettleAWriteByItsAnswer_data() {
    QTest::addColumn<QString>("method");
    // A null fault leaves the backend to answer by itself, and a null expectedAck means that the
    // write is not kept.
    QTest::addColumn<Json>("fault");
    QTest::addColumn<int>("expectedStatus");
    QTest::addColumn<QString>("expectedAck");
    // The code in the body decides a 409: a write still in progress under its key is kept in the
    // outbox, while the other conflict is refused.
    const Json inProgress{{"code", "IDEMPOTENCY_IN_PROGRESS"}, {"message", "busy"}};
    const Json otherConflict{{"code", "DUPLICATE"}, {"message", "already there"}};
    const QString saved = QStringLiteral("Saved locally for offline sync");
    QTest::newRow("created") << QStringLiteral("POST") << Json() << 201 << QString();
    QTest::newRow("503") << QStringLiteral("POST") << Json{{"status", 503}} << 200 << saved;
    QTest::newRow("500 on PUT") << QStringLiteral("PUT") << Json{{"status", 500}} << 200
                                << QStringLiteral("Updated locally for offline sync");
    // The tested 408, 429, 500 and 503 keep the write, as do a drop and a time-out; 400, 401, 403,
    // 404 and 422 hand the error to the caller and keep nothing.
    QTest::newRow("429 on PATCH") << QStringLiteral("PATCH") << Json{{"status", 429}} << 200
                                  << QStringLiteral("Patched locally for offline sync");
    QTest::newRow("408") << QStringLiteral("POST") << Json{{"status", 408}} << 200 << saved;
    QTest::newRow("409 in progress") << QStringLiteral("POST") << Json{{"status", 409}, {"body", inProgress}} << 200 << saved;
    QTest::newRow("dropped") << QStringLiteral("POST") << Json{{"drop", true}} << 200 << saved;
    QTest::newRow("timed out") << QStringLiteral("POST") << Json{{"delay_ms", kBeyondLiveLimitMs}} << 200 << saved;
    QTest::newRow("409 other") << QStringLiteral("POST") << Json{{"status", 409}, {"body", otherConflict}} << 409 << QString();
    QTest::newRow("400") << QStringLiteral("POST") << Json{{"status", 400}} << 400 << QString();
    QTest::newRow("401") << QStringLiteral("POST") << Json{{"status", 401}} << 401 << QString();
    QTest::newRow("403") << QStringLiteral("POST") << Json{{"status", 403}} << 403 << QString();
    QTest::newRow("404") << QStringLiteral("POST") << Json{{"status", 404}} << 404 << QString();
    QTest::newRow("422") << QStringLiteral("POST") << Json{{"status", 422}} << 422 << QString();
  }
  void shouldSettleAWriteByItsAnswer() {
    QFETCH(QString, method);
    QFETCH(Json, fault);
    QFETCH(int, expectedStatus);
    QFETCH(QString, expectedAck);
    // A POST goes to the collection, a PUT or PATCH to one item in it.
    const QString path = method == QStringLiteral("POST") ? kSales : ApiUrl::item(kSales, QStringLiteral("s1"));
    if (!fault.is_null()) {
      fault["path"] = path.toStdString();
      fixture_->backend.inject(fault);
    }
    const Json body{{"amount", 12.5}, {"user_id", ShopFixture::kShop}};

    const ApiResult result = QCoro::waitFor(write(method, path, body));

    const std::vector<Json> outbox = ShopFixture::outbox();
    // The error rows expect 400 or more and the success rows 200 or 201, so 300 splits them.
    if (expectedStatus >= 300) {
      QVERIFY(!result.ok());
      QCOMPARE(result.error().status.value_or(0), expectedStatus);
      QCOMPARE(int(outbox.size()), 0);
      return;
    }
    QVERIFY(result.ok());
    QCOMPARE(result.value().status, expectedStatus);
    QCOMPARE(ApiService::isOfflineAck(result.value()), !expectedAck.isNull());
    if (expectedAck.isNull()) {
      QCOMPARE(int(outbox.size()), 0);
      return;
    }
    QCOMPARE(dumped(result.value().body),
             QStringLiteral("{\"success\":true,\"message\":\"%1\",\"offline\":true}").arg(expectedAck));
    QCOMPARE(int(outbox.size()), 1);
    // The kept entry carries the key already sent. After a drop or a time-out the backend may have
    // done the write, and only the same key lets it recognise the replay.
    const Json sentKey = requestHeader(fixture_->requestsTo(path).at(0), "idempotency-key");
    QCOMPARE(outbox[0]["idempotencyKey"], sentKey);
    // The entry holds the full URL, not the path the caller gave.
    QCOMPARE(outbox[0]["endpoint"], Json(fixture_->backend.url(path).toString().toStdString()));
    QCOMPARE(outbox[0]["method"], Json(method.toStdString()));
    QCOMPARE(outbox[0]["body"], body);
    // The shop named as user_id in the body is expected as the entry's tenant.
    QCOMPARE(outbox[0]["tenantId"], Json(ShopFixture::kShop));
  }

  // The backend took the write: an answer that is not JSON changes nothing about that.
  void shouldTakeAnyAcceptedWriteAsDone_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    QTest::newRow("201 with text") << 201 << QStringLiteral("created");
    QTest::newRow("200 with a page") << 200 << QStringLiteral("<html><body>OK</body></html>");
    QTest::newRow("202 with broken JSON") << 202 << QStringLiteral("{\"id\":");
  }
  void shouldTakeAnyAcceptedWriteAsDone() {
    QFETCH(int, status);
    QFETCH(QString, answer);
    fixture_->backend.inject({{"path", "/api/sales"}, {"status", status}, {"raw_body", answer.toStdString()}});
    QStringList heard;
    WriteHooks::add(QStringLiteral("recorder"),
                    WriteHook{nullptr, [&heard](const QString& key, const ApiResponse&) { heard.append(key); }, nullptr,
                              nullptr, nullptr});

    const ApiResult result = QCoro::waitFor(api_->post(kSales, Json{{"amount", 4}}, QStringLiteral("key-7")));
    // The hook holds heard by reference, so it has to go before heard does. The removal stands
    // ahead of the checks because a failing one returns early and would leave the hook in place.
    WriteHooks::removeAll();

    QVERIFY(result.ok());
    QCOMPARE(result.value().status, status);
    QVERIFY(result.value().textBody);
    // Text that does not parse is handed over as a JSON string, with textBody set to tell it from
    // a parsed body.
    QCOMPARE(result.value().body, Json(answer.toStdString()));
    QVERIFY(!ApiService::isOfflineAck(result.value()));
    // The hook hears of the write under the caller's key even though the answer was not JSON.
    QCOMPARE(heard, QStringList{QStringLiteral("key-7")});
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
  }

  // The hooks stamp in the order they were added, each given what the one before answered,
  // and one that fails is passed over: what they answer goes out, or into the outbox.
  void shouldSendWhatTheWriteHooksAnswer_data() {
    QTest::addColumn<Json>("fault");
    QTest::newRow("sent") << Json();
    QTest::newRow("kept after a 503") << Json{{"path", "/api/sales"}, {"status", 503}};
  }
  void shouldSendWhatTheWriteHooksAnswer() {
    QFETCH(Json, fault);
    if (!fault.is_null()) {
      fixture_->backend.inject(fault);
    }
    // The hooks here fill only the first member, the one that changes the body before it is sent.
    WriteHooks::add(QStringLiteral("first"), WriteHook{&stampFirstAfterAWait, nullptr, nullptr, nullptr, nullptr});
    WriteHooks::add(QStringLiteral("broken"), WriteHook{&stampThenFail, nullptr, nullptr, nullptr, nullptr});
    WriteHooks::add(QStringLiteral("last"), WriteHook{&stampLast, nullptr, nullptr, nullptr, nullptr});
    LogCapture log;

    const ApiResult result = QCoro::waitFor(api_->post(kSales, Json{{"amount", 4}}, QStringLiteral("key-8")));
    WriteHooks::removeAll();

    QVERIFY(result.ok());
    // The last hook is given the body that the first one returned: the name broken went with the
    // failed hook's copy.
    const Json stamped{{"amount", 4}, {"hooks", {"first", "last"}}};
    const Json sent = fixture_->requestsTo(kSales).at(0)["body"];
    // The request log holds the body as text, hence the parse.
    QCOMPARE(Json::parse(sent.get<std::string>()), stamped);
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), fault.is_null() ? 0 : 1);
    if (!fault.is_null()) {
      QCOMPARE(outbox[0]["body"], stamped);
      QCOMPARE(outbox[0]["idempotencyKey"], Json("key-8"));
    }
    QVERIFY(log.mentions(QStringLiteral("Write hook broken failed; the body is sent as it was: hook broke")));
  }

  void shouldSendTheCallersIdempotencyKey() {
    const ApiResult result = QCoro::waitFor(api_->post(kSales, Json{{"amount", 1}}, QStringLiteral("key-1")));

    QVERIFY(result.ok());
    QCOMPARE(requestHeader(fixture_->requestsTo(kSales).at(0), "idempotency-key"), Json("key-1"));
  }

  // A write that could neither be sent nor kept is an error, never "saved locally".
  void shouldNotAcknowledgeAWriteTheOutboxCouldNotKeep() {
    fixture_->backend.inject({{"path", kSales.toStdString()}, {"status", 503}});
    SqliteDatabase& database = *DatabaseHelper::instance().database().value();
    // query_only makes SQLite refuse changes on this connection, so the outbox cannot store the
    // write while the database stays open and readable.
    QVERIFY(database.exec("PRAGMA query_only = ON"));
    // A guard rather than a last line, because a failing check returns early and would leave the
    // connection read-only for later tests.
    const auto unblock = qScopeGuard([&database] { QVERIFY(database.exec("PRAGMA query_only = OFF")); });
    // The warning has to appear: Qt Test fails the test when an ignored message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^⚠️ The outbox could not")));

    const ApiResult result = QCoro::waitFor(api_->post(kSales, Json{{"amount", 1}}));

    QVERIFY(!result.ok());
    // The caller gets the backend's own status, not an outbox error.
    QCOMPARE(result.error().status.value_or(0), 503);
  }

  // Writes with a password or PIN never reach the outbox, and so never the settings file.
  void shouldNeverKeepSecretsOffline_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Json>("body");
    QTest::addColumn<Json>("fault");
    // The body is empty, so the path alone has to keep this write out of the outbox; the odd
    // capitals show that case makes no difference.
    QTest::newRow("password path, timed out") << QStringLiteral("POST") << QStringLiteral("/api/users/u1/PassWord") << Json::object()
                                              << Json{{"delay_ms", kBeyondLiveLimitMs}};
    QTest::newRow("sign-in") << QStringLiteral("POST") << QStringLiteral("/api/users/login") << Json::object()
                             << Json{{"drop", true}};
    QTest::newRow("approval") << QStringLiteral("POST") << QStringLiteral("/api/pos/approvals") << Json::object()
                              << Json{{"status", 503}};
    // An ordinary path: here the pin key in the body is what keeps the write out.
    QTest::newRow("pin in the body") << QStringLiteral("PUT") << QStringLiteral("/api/sales/s1") << Json{{"pin", "1234"}}
                                     << Json{{"status", 500}};
    QTest::newRow("password in the body") << QStringLiteral("POST") << kSales << Json{{"password", "x"}} << Json{{"drop", true}};
    // Rights reported as saved while they wait would mislead the owner.
    QTest::newRow("staff login's record") << QStringLiteral("PUT") << QStringLiteral("/api/users/u1")
                                          << Json{{"accountType", "staff"}, {"shopName", "Kim"}} << Json{{"status", 503}};
    QTest::newRow("till policy") << QStringLiteral("PUT") << QStringLiteral("/api/pos/staff/u1/policy")
                                 << Json{{"max_discount_pct", 10}} << Json{{"drop", true}};
  }
  void shouldNeverKeepSecretsOffline() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(Json, body);
    QFETCH(Json, fault);
    fault["path"] = path.toStdString();
    fixture_->backend.inject(fault);

    const ApiResult result = QCoro::waitFor(write(method, path, body));

    QVERIFY(!result.ok());
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
    // Since they are not kept for a replay, these writes go out without an idempotency key.
    QCOMPARE(requestHeader(fixture_->requestsTo(path).at(0), "idempotency-key"), Json());
  }

  void shouldDeleteInTheActorsName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<QString>>("reasonCode");
    QTest::addColumn<std::optional<QString>>("reasonNote");
    QTest::addColumn<QString>("expectedQuery");
    const QString actor = QStringLiteral("actor_id=owner-1&account_type=owner&terminal_id=terminal-1");
    // A note of blanks counts as none, so no reason_note is sent.
    QTest::newRow("blank note") << QStringLiteral("/api/sales/s1") << std::optional(QStringLiteral("other"))
                                << std::optional(QStringLiteral("  ")) << actor + QStringLiteral("&reason_code=other");
    // The note is trimmed first and then escaped: cracked + chipped becomes
    // cracked%20%2B%20chipped.
    QTest::newRow("trimmed note") << QStringLiteral("/api/sales/s1") << std::optional(QStringLiteral("damaged"))
                                  << std::optional(QStringLiteral(" cracked + chipped "))
                                  << actor + QStringLiteral("&reason_code=damaged&reason_note=cracked%20%2B%20chipped");
    // A note is sent only along with a code; alone it is dropped.
    QTest::newRow("note without a code") << QStringLiteral("/api/sales/s1") << std::optional<QString>()
                                         << std::optional(QStringLiteral("why")) << actor;
    // An actor_id in the path wins over the session's, the absent actor fields are filled in, and
    // the path's other parameter follows behind them.
    QTest::newRow("own actor kept") << QStringLiteral("/api/sales/s1?keep=1&actor_id=someone")
                                    << std::optional<QString>() << std::optional<QString>()
                                    << QStringLiteral(
                                           "actor_id=someone&account_type=owner&terminal_id=terminal-1&keep=1");
  }
  void shouldDeleteInTheActorsName() {
    QFETCH(QString, path);
    QFETCH(std::optional<QString>, reasonCode);
    QFETCH(std::optional<QString>, reasonNote);
    QFETCH(QString, expectedQuery);

    const ApiResult result = QCoro::waitFor(api_->remove(path, reasonCode, reasonNote));
    Q_UNUSED(result);

    const Json request = fixture_->requestsTo(QStringLiteral("/api/sales/s1")).at(0);
    QCOMPARE(request["method"], Json("DELETE"));
    QCOMPARE(request["query"], Json(expectedQuery.toStdString()));
    QCOMPARE(requestHeader(request, "idempotency-key"), Json());
  }

  // A deletion is not kept for later: with no answer the caller gets an error whose kind tells a
  // broken connection from a time-out.
  void shouldReportADeletionThatGotNoAnswer_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<ApiError::Kind>("expectedKind");
    QTest::newRow("dropped") << Json{{"drop", true}} << ApiError::Kind::Connection;
    QTest::newRow("timed out") << Json{{"delay_ms", kBeyondLiveLimitMs}} << ApiError::Kind::Timeout;
  }
  void shouldReportADeletionThatGotNoAnswer() {
    QFETCH(Json, fault);
    QFETCH(ApiError::Kind, expectedKind);
    fault["path"] = "/api/sales/s1";
    fixture_->backend.inject(fault);

    const ApiResult result = QCoro::waitFor(api_->remove(QStringLiteral("/api/sales/s1")));

    QVERIFY(!result.ok());
    QCOMPARE(result.error().kind, expectedKind);
    QVERIFY(result.error().message.startsWith(QStringLiteral("The backend could not be reached")));
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
  }

  void shouldPassAnAnsweredDeletionsErrorOn() {
    // No such sale exists and no fault is injected, so the 404 is the backend's own answer.
    const ApiResult result = QCoro::waitFor(api_->remove(QStringLiteral("/api/sales/unknown")));

    QVERIFY(!result.ok());
    QCOMPARE(result.error().kind, ApiError::Kind::Http);
    QCOMPARE(result.error().status.value_or(0), 404);
  }

  void shouldReplayAsQueuedWithoutIdentity() {
    const ApiResult result = QCoro::waitFor(
        api_->sendQueued(Json{{"amount", 3}}, kSales, QStringLiteral("entry-key"), QStringLiteral("post"),
                         1700000000123));

    QVERIFY(result.ok());
    const Json request = fixture_->requestsTo(kSales).at(0);
    // The method was queued in small letters and goes out in capitals.
    QCOMPARE(request["method"], Json("POST"));
    QCOMPARE(requestHeader(request, "idempotency-key"), Json("entry-key"));
    // 1700000000123 is the time of queueing in milliseconds since 1970, sent as UTC with its 123
    // milliseconds.
    QCOMPARE(requestHeader(request, "x-queued-at"), Json("2023-11-14T22:13:20.123Z"));
    QCOMPARE(requestHeader(request, "authorization"), Json(loggedBearer(fixture_->token())));
    // A replay carries the current token but names no actor, account type or terminal: whoever is
    // signed in now need not be the one who made the write.
    QCOMPARE(requestHeader(request, "x-actor-id"), Json());
    QCOMPARE(requestHeader(request, "x-account-type"), Json());
    QCOMPARE(requestHeader(request, "x-terminal-id"), Json());
  }

  void shouldGiveReplaysTheLongerTimeLimit() {
    fixture_->backend.inject({{"path", "/api/sales"}, {"delay_ms", kBeyondLiveLimitMs}});

    const ApiResult live = QCoro::waitFor(api_->get(kSales));
    const ApiResult replay = QCoro::waitFor(
        api_->sendQueued(Json{{"amount", 3}}, kSales, QStringLiteral("k"), QStringLiteral("POST"), std::nullopt));

    // The live read gave up and was answered offline; the replay waited and got the backend's real
    // 201.
    QVERIFY(ApiService::isOfflineAck(live.value()));
    QVERIFY(replay.ok());
    QCOMPARE(replay.value().status, 201);
  }

  void shouldNeverLogSecrets() {
    const QString password = QStringLiteral("pw-never-logged");
    LogCapture log;
    // Both connections are dropped so that the failure paths, which write log lines, run with
    // secrets in the bodies.
    fixture_->backend.inject({{"path", "/api/users/u1/password"}, {"drop", true}});
    fixture_->backend.inject({{"path", "/api/sales"}, {"drop", true}});

    const ApiResult secret = QCoro::waitFor(
        api_->put(QStringLiteral("/api/users/u1/password"), Json{{"password", password.toStdString()}}));
    const ApiResult kept = QCoro::waitFor(api_->post(kSales, Json{{"pin", "9911"}, {"note", "n"}}));
    const ApiResult read = QCoro::waitFor(api_->get(kSales));
    Q_UNUSED(secret);
    Q_UNUSED(kept);
    Q_UNUSED(read);

    // An empty log would make the checks below pass without proving anything.
    QVERIFY(!log.lines().isEmpty());
    QVERIFY(!log.mentions(fixture_->token()));
    QVERIFY(!log.mentions(password));
    QVERIFY(!log.mentions(QStringLiteral("9911")));
  }

 private:
  // Not a coroutine itself: it hands on the task of the service's call. Callers wait for that task
  // in the same statement, while their path and body are still alive. A method other than PUT or
  // PATCH is sent as a POST.
  QCoro::Task<ApiResult> write(const QString& method, const QString& path, const Json& body) {
    if (method == QStringLiteral("PUT")) {
      return api_->put(path, body);
    }
    if (method == QStringLiteral("PATCH")) {
      return api_->patch(path, body);
    }
    return api_->post(path, body);
  }

  // Members are destroyed in reverse order of declaration, so even if cleanupTestCase has not run,
  // the service goes before the fixture.
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<ApiService> api_;
};

// Q_OBJECT stands in a source file here, so the moc output has to be included after the class; the
// meta-object would otherwise be undefined when linking.
ZZ_TEST_GUILESS_MAIN(api_service_test, ApiServiceTest)
#include "api_service_test.moc"
