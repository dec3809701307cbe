/*
 * Puts entries into the outbox, lets SyncService::processSyncQueue send them to the fixture's
 * backend and checks where each one ends up: accepted, moved to the dead letters or still queued.
 * Faults injected into the backend set its answer for a path; a path without a fault gets the
 * ordinary one. The outcome is read from the ReplayReport, the stored lists, the recorded sync
 * events and the requests received. Fixture and event recorder outlive a single test, so init
 * clears both.
 */
#include <chrono>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/app_config.h"
#include "json_qtest.h"
#include "log_capture.h"
#include "logged_bearer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"
#include "sync_events.h"
#include "shop_fixture.h"
#include "sync_test_values.h"
#include "test_entries.h"
#include "injected_answers.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Stop = ReplayReport::Stop;


}  // namespace

class QueueReplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    // The tests replay through this client with its own limits. They must give up before the 4500
    // ms delay of the "timed out" row, yet outlast the 300 ms delay in
    // shouldAnswerAtOnceWhileAReplayRuns.
    api_ = std::make_unique<ApiService>(kQuickLimits);
  }
  void init() {
    fixture_->reset();
    fixture_->signIn();
    // The recorder is shared by the whole process, and the tests expect exact event counts, so
    // events left by an earlier test would break them.
    SyncEvents::recorder().clear();
  }
  void cleanupTestCase() {
    // Taken down in reverse order of creation, the client before the backend it talks to.
    api_.reset();
    fixture_.reset();
  }

  // After each entry tried: entries accepted so far, of the entries found queued.
  void shouldTellHowFarTheReplayHasCome() {
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("a")));
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/repairing"), QStringLiteral("b")));
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("c")));
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/prescriptions"), QStringLiteral("d")));
    fixture_->backend.inject({{"path", "/api/repairing"}, {"status", 422}, {"body", kRefusal}});
    fixture_->backend.inject({{"path", "/api/prescriptions"}, {"status", 503}});
    QList<std::pair<int, int>> steps;

    const ReplayReport report = QCoro::waitFor(
        SyncService::processSyncQueue(*api_, [&steps](int sent, int queued) { steps.append({sent, queued}); }));

    QCOMPARE(report.synced, 2);
    // a is accepted (1), b is refused with 422 (still 1), c is accepted (2) and d meets the 503
    // (still 2). The total stays at 4 although settled entries leave the outbox on the way, and
    // the entry that pauses the replay is reported too.
    QCOMPARE(steps, (QList<std::pair<int, int>>{{1, 4}, {1, 4}, {2, 4}, {2, 4}}));
  }

  void shouldReplayUntilTheBackendCannotTakeMore() {
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("a")));
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/repairing"), QStringLiteral("b")));
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/prescriptions"), QStringLiteral("c")));
    fixture_->backend.inject({{"path", "/api/repairing"}, {"status", 422}, {"body", kRefusal}});
    fixture_->backend.inject({{"path", "/api/prescriptions"}, {"status", 503}});
    // Must exist before the replay starts, since it holds just the lines logged during its
    // lifetime.
    LogCapture log;

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(report.synced, 1);
    QCOMPARE(report.stop, Stop::Paused);
    QCOMPARE(report.pauseStatus.value_or(0), 503);
    // The refused b does not stop the replay, whereas the 503 for c does, and c keeps its place in
    // the outbox.
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
    QCOMPARE(ShopFixture::outbox()[0]["id"], Json("c"));
    QCOMPARE(SyncService::getQueueLength(), 1);
    const std::vector<Json> dead = ShopFixture::deadLetters();
    QCOMPARE(int(dead.size()), 1);
    QCOMPARE(dead[0]["id"], Json("b"));
    QCOMPARE(dead[0]["statusCode"], Json(422));
    QCOMPARE(dead[0]["reason"], Json("Injected refusal"));
    const auto& events = SyncEvents::recorder().events();
    // An event is raised when an entry is settled, whether accepted or refused. c is still open,
    // so it raises none.
    QCOMPARE(int(events.size()), 2);
    QCOMPARE(events[0].key, QStringLiteral("a"));
    QVERIFY(events[0].synced);
    QCOMPARE(events[1].key, QStringLiteral("b"));
    QVERIFY(!events[1].synced);
    QVERIFY(log.contains(QStringLiteral("⚡ Processing queue logs. Found: 3 items.")));
    QVERIFY(log.contains(QStringLiteral(
        "🔥 Server rejected queued POST %1 with 422; kept in the dead-letter list.")
                             .arg(fixture_->backend.url(QStringLiteral("/api/repairing")).toString())));
    QVERIFY(log.contains(QStringLiteral("⚠️ Sync paused (503). Remaining records stay queued.")));
    // Of the 3 entries found, 1 was synced and 1 dead-lettered, which leaves a remainder of 1. The
    // dead letter is in neither number.
    QVERIFY(log.contains(QStringLiteral("🚀 Thread closed. Synced: 1 items. Remainder: 1")));
  }

  // Each answer class of one replayed entry: accepted, dead-lettered, or a pause that
  // leaves it queued.
  void shouldSettleAReplayedEntryByItsAnswer_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<Stop>("expectedStop");
    QTest::addColumn<QString>("expectedPause");
    QTest::addColumn<QString>("expectedReason");
    QTest::addColumn<int>("expectedStatus");
    // A null string, not merely an empty one: the test tells an accepted entry from a
    // dead-lettered one by isNull() on the expected reason. The 0 beside it is a filler, as the
    // status is compared for dead letters alone.
    const QString none;
    // A null fault means that nothing is injected and the backend gives its ordinary answer.
    QTest::newRow("created") << Json() << Stop::Finished << none << none << 0;
    // A 200 can still be a refusal: success false in the body dead-letters the entry, with 200
    // kept as its status code.
    QTest::newRow("success false") << Json{{"status", 200}, {"body", {{"success", false}, {"message", "Duplicate"}}}}
                                   << Stop::Finished << none << QStringLiteral("Duplicate") << 200;
    QTest::newRow("success false, no message") << Json{{"status", 200}, {"body", {{"success", false}}}}
                                               << Stop::Finished << none
                                               << QStringLiteral("Server reported success: false") << 200;
    // 401, 408, 429 and the 5xx answers say something about the session or the moment, not about
    // the entry, so it stays queued for a later replay. The 403 in the next row is final for the
    // entry.
    QTest::newRow("401") << Json{{"status", 401}} << Stop::Paused << QStringLiteral("401") << none << 0;
    QTest::newRow("403") << Json{{"status", 403}, {"body", kRefusal}} << Stop::Finished << none
                         << QStringLiteral("Injected refusal") << 403;
    QTest::newRow("408") << Json{{"status", 408}} << Stop::Paused << QStringLiteral("408") << none << 0;
    QTest::newRow("429") << Json{{"status", 429}} << Stop::Paused << QStringLiteral("429") << none << 0;
    // This row and "409 other" share a status and differ in the body alone, so the code has to
    // read the body to choose between a pause and a dead letter.
    QTest::newRow("409 in progress") << Json{{"status", 409}, {"body", kInProgress}} << Stop::Paused
                                     << QStringLiteral("409") << none << 0;
    QTest::newRow("500") << Json{{"status", 500}} << Stop::Paused << QStringLiteral("500") << none << 0;
    QTest::newRow("503") << Json{{"status", 503}} << Stop::Paused << QStringLiteral("503") << none << 0;
    QTest::newRow("409 other") << Json{{"status", 409}, {"body", kRefusal}} << Stop::Finished << none
                               << QStringLiteral("Injected refusal") << 409;
    QTest::newRow("400") << Json{{"status", 400}, {"body", kRefusal}} << Stop::Finished << none
                         << QStringLiteral("Injected refusal") << 400;
    QTest::newRow("404") << Json{{"status", 404}, {"body", kRefusal}} << Stop::Finished << none
                         << QStringLiteral("Injected refusal") << 404;
    // With no message in the body, the reason is built from the status, here "HTTP 422".
    QTest::newRow("422 without a message") << Json{{"status", 422}, {"body", {{"code", "INVALID"}}}}
                                           << Stop::Finished << none << QStringLiteral("HTTP 422") << 422;
    // The success status decides here. An unreadable body does not turn a stored record into a
    // failure or keep it queued.
    QTest::newRow("accepted, answer not JSON") << Json{{"status", 200}, {"raw_body", "stored"}} << Stop::Finished
                                               << none << none << 0;
    // Without an answer there is no status to report, so this row and the next expect the name of
    // the failure kind.
    QTest::newRow("dropped") << Json{{"drop", true}} << Stop::Paused << QStringLiteral("connection") << none << 0;
    QTest::newRow("timed out") << Json{{"delay_ms", 4500}} << Stop::Paused << QStringLiteral("timeout") << none << 0;
  }
  void shouldSettleAReplayedEntryByItsAnswer() {
    QFETCH(Json, fault);
    QFETCH(Stop, expectedStop);
    QFETCH(QString, expectedPause);
    QFETCH(QString, expectedReason);
    QFETCH(int, expectedStatus);
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("e1")));
    // The path is added here so that the rows hold the answer alone. Without the check, indexing
    // the null fault would turn it into an object, and the "created" row would inject a fault as
    // well.
    if (!fault.is_null()) {
      fault["path"] = "/api/sales";
      fixture_->backend.inject(fault);
    }

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(report.stop, expectedStop);
    const auto& events = SyncEvents::recorder().events();
    if (expectedStop == Stop::Paused) {
      // Brings both sorts of pause into the one text column: a status prints as its number, such
      // as "401", and a failure without a status as its kind, such as "timeout".
      const QString pause = report.pauseStatus ? QString::number(*report.pauseStatus)
                                               : ApiError::kindName(report.pauseFailure.value_or(ApiError::Kind::Http));
      QCOMPARE(pause, expectedPause);
      QCOMPARE(int(ShopFixture::outbox().size()), 1);
      QCOMPARE(int(ShopFixture::deadLetters().size()), 0);
      // A paused entry is not settled, so listeners must hear nothing about it yet.
      QCOMPARE(int(events.size()), 0);
      return;
    }
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
    QCOMPARE(int(events.size()), 1);
    QCOMPARE(events[0].key, QStringLiteral("e1"));
    if (expectedReason.isNull()) {
      QCOMPARE(report.synced, 1);
      QVERIFY(events[0].synced);
      QCOMPARE(int(ShopFixture::deadLetters().size()), 0);
      return;
    }
    QCOMPARE(report.synced, 0);
    QVERIFY(!events[0].synced);
    const std::vector<Json> dead = ShopFixture::deadLetters();
    QCOMPARE(int(dead.size()), 1);
    QCOMPARE(dead[0]["reason"], Json(expectedReason.toStdString()));
    QCOMPARE(dead[0]["statusCode"], expectedStatus == 0 ? Json() : Json(expectedStatus));
  }

  void shouldReplayAnEntryAsItWasQueued_data() {
    QTest::addColumn<Json>("body");
    QTest::newRow("no shop in the body") << Json{{"amount", 5}};
    // Both rows must end in the same request: the shop is filled in when the field is missing and
    // also when it is there but empty.
    QTest::newRow("empty shop in the body") << Json{{"amount", 5}, {"user_id", ""}};
  }
  void shouldReplayAnEntryAsItWasQueued() {
    QFETCH(Json, body);
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("e1"), body));
    // The session may have signed in again since the entry was queued.
    SessionToken::set(fixture_->backend.createToken(QStringLiteral("owner-1"), QStringLiteral("shop-1"),
                                                      QStringLiteral("owner")));

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(report.synced, 1);
    const Json request = fixture_->requestsTo(QStringLiteral("/api/sales")).at(0);
    // The entry's own key is sent, so a backend that already stored the record can recognise the
    // repeat.
    QCOMPARE(requestHeader(request, "idempotency-key"), Json("e1"));
    // This is the time held in the entry, not the time of the replay, which is why a fixed text
    // can be expected.
    QCOMPARE(requestHeader(request, "x-queued-at"), Json("2023-11-14T22:13:20.123Z"));
    // The token is taken from the session at the time of sending. One saved when the entry was
    // queued would be the token replaced above.
    QCOMPARE(requestHeader(request, "authorization"), Json(loggedBearer(SessionToken::current())));
    QCOMPARE(requestHeader(request, "x-actor-id"), Json());
    QCOMPARE(requestHeader(request, "x-terminal-id"), Json());
    // ordered_json also compares the order of the keys. It matches in both rows: user_id is
    // appended after amount in the first and overwritten in place in the second.
    QCOMPARE(Json::parse(request["body"].get<std::string>()), (Json{{"amount", 5}, {"user_id", "shop-1"}}));
  }

  void shouldLeaveAnotherShopsEntriesQueued() {
    Json entry = fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("other"));
    // The tenant decides whose entry it is. The signed-in shop is shop-1, so this one has to wait
    // until its own shop signs in.
    entry["tenantId"] = "shop-2";
    ShopFixture::putInOutbox(entry);

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    // Skipping the entry is not a pause: the replay runs to its end and counts the entry in
    // otherShopEntries, so a caller can still tell that the outbox is not empty.
    QCOMPARE(report.stop, Stop::Finished);
    QCOMPARE(report.synced, 0);
    QCOMPARE(report.otherShopEntries, 1);
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
  }

  // Entries that could reach the wrong server, use a method no write uses, or book a
  // write to the wrong shop are never sent.
  void shouldDeadLetterAnEntryItMustNotSend_data() {
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QString>("expectedReason");
    // Qt runs a _data function after initTestCase but before init, so the fixture already exists
    // here. The addresses built from it have to stay valid through the reset before each row.
    const QUrl backend = fixture_->backend.baseUrl();
    QUrl otherPort = backend;
    // Host and scheme stay the same and the port alone moves, from 8080 to 8081 for example. A
    // check of the host by itself would let this entry through; the scheme row below does the same
    // for https.
    otherPort.setPort(backend.port() + 1);
    QUrl otherScheme = backend;
    otherScheme.setScheme(QStringLiteral("https"));
    const QString otherServer = QStringLiteral("Queue entry targets a server other than the backend");
    QTest::newRow("no endpoint") << Json{{"endpoint", nullptr}} << QStringLiteral("Queue entry has no endpoint");
    // A value of the wrong type counts as missing and must not make the replay throw.
    QTest::newRow("endpoint not text") << Json{{"endpoint", 42}} << QStringLiteral("Queue entry has no endpoint");
    // The host lies in a range reserved for documentation, so no real server is addressed even if
    // the check fails.
    QTest::newRow("other host") << Json{{"endpoint", "http://192.0.2.1/api/sales"}} << otherServer;
    QTest::newRow("other port") << Json{{"endpoint", otherPort.toString().toStdString() + "/api/sales"}}
                                << otherServer;
    QTest::newRow("other scheme") << Json{{"endpoint", otherScheme.toString().toStdString() + "/api/sales"}}
                                  << otherServer;
    QTest::newRow("DELETE") << Json{{"method", "DELETE"}}
                            << QStringLiteral("Queue entry has a method that is never replayed: DELETE");
    // The lower-case method comes back as GET in the reason, so it is put into upper case before
    // it is judged.
    QTest::newRow("GET") << Json{{"method", "get"}}
                         << QStringLiteral("Queue entry has a method that is never replayed: GET");
    QTest::newRow("no shop") << Json{{"tenantId", nullptr}} << QStringLiteral("Queue entry names no shop");
  }
  void shouldDeadLetterAnEntryItMustNotSend() {
    QFETCH(Json, changes);
    QFETCH(QString, expectedReason);
    Json entry = fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("bad"));
    // update() overwrites a field with null but does not remove it, so the "no endpoint" and "no
    // shop" rows test a null value under an existing key.
    entry.update(changes);
    ShopFixture::putInOutbox(entry);

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    // A bad entry is set aside and does not hold up the replay, which still counts as finished.
    QCOMPARE(report.stop, Stop::Finished);
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
    const std::vector<Json> dead = ShopFixture::deadLetters();
    QCOMPARE(int(dead.size()), 1);
    QCOMPARE(dead[0]["reason"], Json(expectedReason.toStdString()));
    // No server answered, so there is no status and the field holds null.
    QCOMPARE(dead[0]["statusCode"], Json());
    const auto& events = SyncEvents::recorder().events();
    QCOMPARE(int(events.size()), 1);
    QCOMPARE(events[0].key, QStringLiteral("bad"));
    QVERIFY(!events[0].synced);
  }

  void shouldCheckEntriesTakenOverFromAnEarlierBuild() {
    QTemporaryDir appData;
    const QString folder = appData.filePath(AppConfig::previousCompanyFolder() + QStringLiteral("/Zelvano Zoduza Desktop"));
    QVERIFY(QDir().mkpath(folder));
    Json earlier = fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("old"), Json{{"user_id", "shop-1"}});
    earlier["endpoint"] = "http://192.0.2.1/api/sales";
    // The settings file is one JSON object with prefixed keys. The outbox in it is an array of
    // strings, each being an entry serialised on its own, hence the inner dump().
    const Json file{{SettingsStore::kKeyPrefix + keys::outbox.name().toStdString(), Json::array({earlier.dump()})}};
    QFile settings(QDir(folder).filePath(QString::fromLatin1(SettingsStore::kFileName)));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(QByteArray::fromStdString(file.dump()));
    // Closed before the replay so that the content is on disk when the takeover reads it.
    settings.close();
    // Leads the search for an earlier installation to the temporary folder.
    qputenv("APPDATA", appData.path().toUtf8());
    // With this marker still set, the takeover would count as done and the old outbox would not be
    // read.
    SettingsStore::instance().remove(keys::previousInstallImported);

    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(*api_));
    // Unset before the first check, because a failing QCOMPARE returns at once and would leave the
    // variable to the tests that follow.
    qunsetenv("APPDATA");

    QCOMPARE(report.synced, 0);
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
    const std::vector<Json> dead = ShopFixture::deadLetters();
    QCOMPARE(int(dead.size()), 1);
    // The entry is kept with its foreign endpoint unchanged, and the check for the right server
    // applies to it just as to one queued by this build.
    QCOMPARE(dead[0]["endpoint"], Json("http://192.0.2.1/api/sales"));
    QCOMPARE(dead[0]["reason"], Json("Queue entry targets a server other than the backend"));
  }

  void shouldAnswerAtOnceWhileAReplayRuns() {
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("slow")));
    fixture_->backend.inject({{"path", "/api/sales"}, {"delay_ms", 300}});

    // A QCoro task starts running when it is called, not when it is awaited. The first replay is
    // therefore already waiting for its delayed answer when the second one is asked for.
    QCoro::Task<ReplayReport> first = SyncService::processSyncQueue(*api_);
    const ReplayReport second = QCoro::waitFor(SyncService::processSyncQueue(*api_));
    // The first replay has to end inside this test, as it still uses api_ and the outbox.
    const ReplayReport finished = QCoro::waitFor(first);

    QCOMPARE(second.stop, Stop::AlreadyRunning);
    QCOMPARE(second.synced, 0);
    QCOMPARE(finished.synced, 1);
    // One request shows that the second call did not send the entry that was still under way.
    QCOMPARE(int(fixture_->requestsTo(QStringLiteral("/api/sales")).size()), 1);
  }

  void shouldSayWhyNothingWasReplayed() {
    LogCapture log;
    const ReplayReport empty = QCoro::waitFor(SyncService::processSyncQueue(*api_));
    // Queued before the network goes away, so that an empty outbox cannot be what ends the second
    // call.
    ShopFixture::putInOutbox(fixture_->entryFor(QStringLiteral("/api/sales"), QStringLiteral("e1")));
    fixture_->network().online = false;
    const ReplayReport offline = QCoro::waitFor(SyncService::processSyncQueue(*api_));

    QCOMPARE(empty.stop, Stop::NothingToSend);
    QCOMPARE(offline.stop, Stop::NoNetwork);
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
    QVERIFY(log.contains(QStringLiteral("📋 Offline queue is pristine. Zero items found.")));
    QVERIFY(log.contains(QStringLiteral("📡 Sync abort: Network framework is offline.")));
    // The closing summary belongs to a replay that got as far as trying entries, and neither call
    // did.
    QVERIFY(!log.mentions(QStringLiteral("Thread closed")));
  }

 private:
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<ApiService> api_;
};

ZZ_TEST_GUILESS_MAIN(queue_replay_test, QueueReplayTest)
#include "queue_replay_test.moc"
