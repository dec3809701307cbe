#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "platform/app_folders.h"
#include "services/pos/pos_write_interceptor.h"
#include "shop_fixture.h"
#include "sqlite_cli.h"
#include "test_entries.h"
#include "till_ledger.h"
#include "backend_paths.h"

namespace {

using Json = nlohmann::ordered_json;


QString databaseFile() {
  return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(DatabaseHelper::kFileName));
}

}  // namespace

// A till killed in the middle of a sale, as a crash or a power cut leaves it, while the
// backend holds the sale's answer: killed before its ledger row commits, nothing of the
// sale is stored and nothing has left; killed after, the row stays queued, and once it
// is old enough a replay in a fresh process sends it again under its key, so that the
// backend holds the sale once and the row is settled.
class TillSaleCrashTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<ShopFixture>(); }
  void init() {
    fixture_->reset();
    fixture_->signIn();
    TillLedger::clear();
    TillLedger::addShift(QStringLiteral("shift-crash"), QStringLiteral("open"), QStringLiteral("2026-03-14"));
  }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldStoreNothingWhenKilledBeforeTheLedgerCommit() {
    fixture_->backend.inject({{"path", "/api/sales"}, {"delay_ms", 3000}, {"times", 1}});
    // This process holds the database's write lock, so the writer waits at the start of
    // its ledger transaction: after its session and shift reads, before its commit.
    SqliteDatabase& database = *DatabaseHelper::instance().database().value();
    QVERIFY(database.exec("BEGIN IMMEDIATE").ok());

    QProcess writer;
    start(writer, QStringLiteral("save"));
    QVERIFY(writer.waitForReadyRead(10000));
    QCOMPARE(writer.readLine().trimmed(), QByteArray("saving"));
    QTest::qWait(1500);
    writer.kill();
    QVERIFY(writer.waitForFinished(5000));
    QVERIFY(database.exec("ROLLBACK").ok());

    QCOMPARE(int(TillLedger::allRows().size()), 0);
    QCOMPARE(TillLedger::lastTerminalSeq(), 0);
    QCOMPARE(SqliteCli::run(databaseFile(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(int(fixture_->requestsTo("POST", kSales).size()), 0);
    QCOMPARE(int(ShopFixture::outbox().size()), 0);
  }

  void shouldStoreTheSaleOnceWhenKilledAfterTheLedgerCommit() {
    fixture_->backend.inject({{"path", "/api/sales"}, {"delay_ms", 1500}, {"times", 1}});

    QProcess writer;
    start(writer, QStringLiteral("save"));
    // The request has left, so the row has committed.
    QTRY_COMPARE(int(fixture_->requestsTo("POST", kSales).size()), 1);
    writer.kill();
    QVERIFY(writer.waitForFinished(5000));

    const std::vector<Json> rows = TillLedger::allRows();
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0]["sync_state"], Json("queued"));
    QCOMPARE(TillLedger::lastTerminalSeq(), rows[0]["terminal_seq"].get<qint64>());
    const Json held = fixture_->requestsTo("POST", kSales).at(0);
    QCOMPARE(TillLedger::payloadOf(rows[0]), Json::parse(held["body"].get<std::string>()));
    QCOMPARE(SqliteCli::run(databaseFile(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // Old enough for the reconciliation, which leaves rows still being sent alone.
    const QString aged = SqliteCli::run(
        databaseFile(), QStringLiteral("UPDATE local_ledger SET created_at = strftime('%Y-%m-%dT%H:%M:%f', 'now', "
                                       "'localtime', '-5 minutes')"));
    QVERIFY2(aged.isEmpty(), qPrintable(aged));
    // The backend finishes the held sale although nobody waits for its answer.
    QTRY_COMPARE(int(storedSales().size()), 1);

    QProcess replay;
    start(replay, QStringLiteral("replay"));
    QVERIFY(replay.waitForFinished(30000));
    QCOMPARE(replay.exitCode(), 0);

    const Json sales = storedSales();
    QCOMPARE(int(sales.size()), 1);
    const Json posts = fixture_->requestsTo("POST", kSales);
    QCOMPARE(int(posts.size()), 2);
    QCOMPARE(posts[1]["headers"].value("idempotency-key", Json()), held["headers"].value("idempotency-key", Json()));
    QCOMPARE(posts[1]["body"], held["body"]);
    const Json row = TillLedger::allRows().at(0);
    QCOMPARE(row["sync_state"], Json("synced"));
    QCOMPARE(row["server_id"], sales[0]["_id"]);
  }

 private:
  void start(QProcess& process, const QString& mode) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZZ_TILL_TOKEN"), fixture_->token());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(build_paths::tillSaleWriter(),
                  {QCoreApplication::organizationName(), QCoreApplication::applicationName(), mode});
    QVERIFY(process.waitForStarted());
  }

  Json storedSales() {
    HttpTestClient client;
    const HttpReply reply = client.send("GET", fixture_->backend.url(kSales), {},
                                        {{"Authorization", "Bearer " + fixture_->token().toUtf8()}});
    return reply.json().value("data", Json::array());
  }

  std::unique_ptr<ShopFixture> fixture_;
};

ZZ_TEST_GUILESS_MAIN(till_sale_crash_test, TillSaleCrashTest)
#include "till_sale_crash_test.moc"
