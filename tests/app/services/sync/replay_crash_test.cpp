#include <memory>

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "http_test_client.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "shop_fixture.h"
#include "sync_test_values.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kEntries = 1000;
// Past the first batch of removals, so that the kill lands with accepted entries still queued.
constexpr int kSentBeforeKill = 150;

}  // namespace

// A replay killed mid-way, as a crash or a power cut leaves it, and a second replay
// after it: the backend holds every record exactly once, because entries accepted but
// not yet removed from the outbox are sent again under their idempotency keys and
// answered from the backend's record of the first time.
class ReplayCrashTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<ShopFixture>(); }
  void init() {
    fixture_->reset();
    fixture_->signIn();
  }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldStoreEachRecordOnceAfterAKilledReplay() {
    QStringList outbox;
    for (int serial = 0; serial < kEntries; ++serial) {
      const Json entry = fixture_->entryFor(kSales, QStringLiteral("entry-%1").arg(serial),
                                            Json{{"serial", serial}, {"amount", 1250}});
      outbox.append(QString::fromStdString(entry.dump()));
    }
    QVERIFY(SettingsStore::instance().set(keys::outbox, outbox));

    QProcess killed;
    startReplay(killed);
    QTRY_VERIFY_WITH_TIMEOUT(salesSent() >= kSentBeforeKill, 30000);
    killed.kill();
    QVERIFY(killed.waitForFinished(5000));
    const int sentBeforeKill = salesSent();
    QVERIFY2(sentBeforeKill < kEntries, "the replay ended before the kill");

    QProcess second;
    startReplay(second);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);

    const Json sales = storedSales();
    QSet<int> serials;
    for (const Json& sale : sales) {
      serials.insert(sale.value("serial", -1));
    }
    QCOMPARE(int(sales.size()), kEntries);
    QCOMPARE(int(serials.size()), kEntries);
    qInfo("%d entries were sent again after the kill", salesSent() - kEntries);
  }

 private:
  void startReplay(QProcess& process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZZ_REPLAY_TOKEN"), fixture_->token());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(build_paths::syncReplayRunner(),
                  {QCoreApplication::organizationName(), QCoreApplication::applicationName()});
    QVERIFY(process.waitForStarted());
  }

  int salesSent() { return int(fixture_->requestsTo("POST", kSales).size()); }

  Json storedSales() {
    HttpTestClient client;
    const HttpReply reply = client.send("GET", fixture_->backend.url(kSales), {},
                                        {{"Authorization", "Bearer " + fixture_->token().toUtf8()}});
    return reply.json().value("data", Json::array());
  }

  std::unique_ptr<ShopFixture> fixture_;
};

ZZ_TEST_GUILESS_MAIN(replay_crash_test, ReplayCrashTest)
#include "replay_crash_test.moc"
