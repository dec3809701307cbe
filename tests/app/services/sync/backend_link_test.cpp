// What the REST client's requests met, as the sidebar shows it, and the outbox's replay
// when the backend answers again after failures: started once by the return itself, not
// by each answer that follows.

#include <chrono>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "log_capture.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/sync/backend_link.h"
#include "shop_fixture.h"
#include "stopped_backend.h"
#include "sync_test_values.h"
#include "test_entries.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using State = BackendLink::State;

const QString kReplayStart = QStringLiteral("⚡ Processing queue logs. Found: ");
const QString kRepairs = QStringLiteral("/api/repairing");
// Short pauses, so that a test need not wait minutes for the link's checks.
const BackendLink::Pauses kQuickPauses{std::chrono::milliseconds(50), std::chrono::milliseconds(400)};

int linesMentioning(const LogCapture& log, const QString& text) {
  int count = 0;
  for (const QString& line : log.lines()) {
    count += line.contains(text) ? 1 : 0;
  }
  return count;
}

}  // namespace

class BackendLinkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fixture_ = std::make_unique<ShopFixture>();
    api_ = std::make_unique<ApiService>(kPatientLimits);
  }
  void init() {
    fixture_->reset();
    fixture_->signIn();
  }
  void cleanupTestCase() {
    api_.reset();
    fixture_.reset();
  }

  void shouldFollowWhatTheLatestRequestMet_data() {
    QTest::addColumn<Json>("fault");
    QTest::addColumn<State>("expected");
    QTest::newRow("answer") << Json::object() << State::Live;
    QTest::newRow("refusal") << Json{{"status", 422}} << State::Live;
    QTest::newRow("sign-in refused") << Json{{"status", 401}} << State::Live;
    QTest::newRow("500") << Json{{"status", 500}} << State::ServerFailed;
    QTest::newRow("503") << Json{{"status", 503}} << State::ServerFailed;
    QTest::newRow("connection broken off") << Json{{"drop", true}} << State::ServerFailed;
    QTest::newRow("backend stopped") << Json() << State::Unreachable;
  }
  void shouldFollowWhatTheLatestRequestMet() {
    QFETCH(Json, fault);
    QFETCH(State, expected);
    BackendLink link(*api_);
    std::optional<StoppedBackend> stopped;
    if (fault.is_null()) {
      stopped.emplace(fixture_->backend);
    } else if (!fault.empty()) {
      fault["path"] = kSales.toStdString();
      fixture_->backend.inject(fault);
    }

    static_cast<void>(QCoro::waitFor(api_->getLive(kSales)));

    QCOMPARE(link.state(), expected);
  }

  void shouldReplayOnceWhenTheBackendAnswersAgain() {
    ShopFixture::putInOutbox(fixture_->entryFor(kSales, QStringLiteral("a"), {{"total", 120}}));
    // Another shop's entry waits for its own shop: the outbox never empties here.
    Json otherShop = fixture_->entryFor(kSales, QStringLiteral("b"));
    otherShop["tenantId"] = "shop-other";
    ShopFixture::putInOutbox(otherShop);
    BackendLink link(*api_);
    QSignalSpy changes(&link, &BackendLink::stateChanged);
    QSignalSpy finished(&link, &BackendLink::replayFinished);
    LogCapture log;
    {
      const StoppedBackend stopped(fixture_->backend);
      static_cast<void>(QCoro::waitFor(api_->get(kSales)));
      QCOMPARE(link.state(), State::Unreachable);
      // Out of reach, nothing is replayed.
      QCOMPARE(linesMentioning(log, kReplayStart), 0);
    }

    static_cast<void>(QCoro::waitFor(api_->get(kSales)));
    QCOMPARE(link.state(), State::Live);
    QTRY_COMPARE(finished.size(), 1);
    for (int i = 0; i < 3; ++i) {
      static_cast<void>(QCoro::waitFor(api_->get(kSales)));
    }
    QTest::qWait(100);

    QCOMPARE(changes.size(), 2);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(linesMentioning(log, kReplayStart), 1);
    QCOMPARE(int(fixture_->requestsTo("POST", kSales).size()), 1);
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), 1);
    QCOMPARE(outbox[0]["id"], Json("b"));
  }

  // A backend that answered with failures comes back as well.
  void shouldReplayWhenAFailingBackendRecovers() {
    ShopFixture::putInOutbox(fixture_->entryFor(kSales, QStringLiteral("a"), {{"total", 120}}));
    BackendLink link(*api_);
    QSignalSpy finished(&link, &BackendLink::replayFinished);
    fixture_->backend.inject({{"path", "/api/users/owner-1"}, {"status", 503}});
    static_cast<void>(QCoro::waitFor(api_->getLive(QStringLiteral("/api/users/owner-1"))));
    QCOMPARE(link.state(), State::ServerFailed);

    static_cast<void>(QCoro::waitFor(api_->getLive(kSales)));

    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(int(fixture_->requestsTo("POST", kSales).size()), 1);
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
  }

  // Between a logout and the next sign-in the replay would go out unsigned and be refused:
  // the outbox waits for someone signed in.
  void shouldStartNoReplayWhileNobodyIsSignedIn() {
    ShopFixture::putInOutbox(fixture_->entryFor(kSales, QStringLiteral("a"), {{"total", 120}}));
    BackendLink link(*api_);
    QSignalSpy finished(&link, &BackendLink::replayFinished);
    LogCapture log;
    {
      const StoppedBackend stopped(fixture_->backend);
      static_cast<void>(QCoro::waitFor(api_->get(kSales)));
    }
    SessionToken::clear();

    static_cast<void>(QCoro::waitFor(api_->getLive(kSales)));
    QTest::qWait(100);

    QCOMPARE(link.state(), State::Live);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(linesMentioning(log, kReplayStart), 0);
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
  }

  // The backend stops, a repair job is kept offline, the backend starts again and nobody
  // touches the program: it finds the backend by itself, turns live and sends the job.
  void shouldReplayByItselfWhenTheBackendReturns() {
    BackendLink link(*api_, kQuickPauses);
    QSignalSpy finished(&link, &BackendLink::replayFinished);
    std::optional<StoppedBackend> stopped(std::in_place, fixture_->backend);
    const Json job{{"user_id", ShopFixture::kShop}, {"name", "Ali Raza"}, {"serial", "R-7001"}};
    const ApiResult kept = QCoro::waitFor(api_->post(kRepairs, job));
    QVERIFY(kept.ok() && ApiService::isOfflineAck(kept.value()));
    QCOMPARE(link.state(), State::Unreachable);
    QTest::qWait(300);
    QCOMPARE(int(ShopFixture::outbox().size()), 1);

    stopped.reset();

    QTRY_COMPARE_WITH_TIMEOUT(int(ShopFixture::outbox().size()), 0, 20000);
    QCOMPARE(link.state(), State::Live);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(int(fixture_->requestsTo("POST", kRepairs).size()), 1);
    QVERIFY(!fixture_->requestsTo("GET", BackendLink::checkPath()).empty());
  }

  // While the backend keeps failing, the checks come further and further apart.
  void shouldCheckLessOftenWhileTheBackendKeepsFailing() {
    ShopFixture::putInOutbox(fixture_->entryFor(kSales, QStringLiteral("a"), {{"total", 120}}));
    fixture_->backend.inject({{"path", BackendLink::checkPath().toStdString()}, {"status", 503}});
    QElapsedTimer clock;
    clock.start();
    BackendLink link(*api_, kQuickPauses);

    QTRY_VERIFY_WITH_TIMEOUT(fixture_->requestsTo("GET", BackendLink::checkPath()).size() >= 5, 20000);

    // 50, 100, 200, 400 and 400 ms apart at least; a check every 50 ms would take 250.
    QVERIFY2(clock.elapsed() >= 1100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(link.state(), State::ServerFailed);
    QCOMPARE(int(fixture_->requestsTo("POST", kSales).size()), 0);
  }

  // Nothing waits: nothing is asked, however the latest request went.
  void shouldAskNothingWhileTheOutboxHoldsNothingOfTheShop() {
    Json otherShop = fixture_->entryFor(kSales, QStringLiteral("b"));
    otherShop["tenantId"] = "shop-other";
    ShopFixture::putInOutbox(otherShop);
    BackendLink link(*api_, kQuickPauses);
    QSignalSpy finished(&link, &BackendLink::replayFinished);
    // A first check finds the backend, and a whole replay nothing of this shop to send.
    QTRY_COMPARE(finished.size(), 1);
    const std::size_t checks = fixture_->requestsTo("GET", BackendLink::checkPath()).size();
    fixture_->backend.inject({{"path", kSales.toStdString()}, {"status", 503}, {"times", 1}});

    static_cast<void>(QCoro::waitFor(api_->getLive(kSales)));
    QTest::qWait(800);

    QCOMPARE(fixture_->requestsTo("GET", BackendLink::checkPath()).size(), checks);
    QCOMPARE(int(ShopFixture::outbox().size()), 1);
  }

  void shouldStartNoReplayWithAnEmptyOutbox() {
    BackendLink link(*api_);
    QSignalSpy finished(&link, &BackendLink::replayFinished);
    LogCapture log;
    {
      const StoppedBackend stopped(fixture_->backend);
      static_cast<void>(QCoro::waitFor(api_->get(kSales)));
    }

    static_cast<void>(QCoro::waitFor(api_->get(kSales)));
    QTest::qWait(100);

    QCOMPARE(link.state(), State::Live);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!log.mentions(QStringLiteral("Offline queue is pristine")));
  }

 private:
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<ApiService> api_;
};

ZZ_TEST_GUILESS_MAIN(backend_link_test, BackendLinkTest)

#include "backend_link_test.moc"
