// A till killed between the local commit of a shift's open or close and the backend's
// answer, as a crash or a power cut leaves it, then started again: the shift keeps what
// was committed here, whatever a bootstrap says meanwhile, and the replay delivers the
// write once under its key.
#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "json_qtest.h"
#include "services/sync/sync_service.h"
#include "test_entries.h"
#include "till_testbed.h"

namespace {

using Json = nlohmann::ordered_json;

// From the write's arrival: long enough for the writer to be killed and the restarted till
// to ask for a bootstrap while the backend still holds the write, however busy the machine.
constexpr int kHeldMs = 6000;

}  // namespace

class ShiftCrashTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { till_ = std::make_unique<TillTestbed>(); }
  void init() { till_->reset(); }
  void cleanupTestCase() { till_.reset(); }

  void shouldKeepAndDeliverACloseOnceAfterAKill() {
    PosShiftRepository till = till_->repository();
    const PosResult<ShiftState> opened = QCoro::waitFor(till.openShift(std::nullopt, 10000));
    QVERIFY(opened && opened->shift);
    const QString shiftUuid = jsonText((*opened->shift)["shift_uuid"]);
    // The shop's Z numbers and the till's agree: the backend numbers the close as the till did.
    QVERIFY(PosLocalStore(DatabaseHelper::instance()).raiseCounters(SignedInOwner::kShop, std::nullopt, 41).ok());
    till_->control(QStringLiteral("/__test/till/shop"), Json{{"tenant_id", "shop-1"}, {"last_z_seq", 41}});

    killAfterLocalCommit(QStringLiteral("close"), QStringLiteral("/api/pos/shifts/close"), [&shiftUuid] {
      const std::optional<Json> row = TillTestbed::shiftRow(shiftUuid);
      return row && (*row)["status"] == "closed";
    });
    QVERIFY(currentShift()["active"] == true);  // the backend still holds the close

    QCoro::waitFor(till.refreshFromServer());

    const Json row = *TillTestbed::shiftRow(shiftUuid);
    QCOMPARE(row["status"], Json("closed"));
    QCOMPARE(row["z_seq"], Json(42));
    QCOMPARE(Json::parse(jsonText(row["z_snapshot"]).toStdString())["header"]["z_seq"], Json(42));
    QCOMPARE(QCoro::waitFor(till.load())->shift, std::nullopt);

    replayAfterTheBackendAnswered(QStringLiteral("shift_close"));

    const Json shifts = shiftList();
    QCOMPARE(int(shifts.size()), 1);
    QCOMPARE(shifts[0]["status"], Json("closed"));
    QCOMPARE(shifts[0]["z_seq"], Json(42));
    QCOMPARE((*TillTestbed::shiftRow(shiftUuid))["z_seq"], Json(42));
  }

  void shouldKeepAndDeliverAnOpenOnceAfterAKill() {
    QString shiftUuid;
    killAfterLocalCommit(QStringLiteral("open"), QStringLiteral("/api/pos/shifts/open"), [&shiftUuid] {
      const std::vector<Json> rows = TillTestbed::shiftRows();
      shiftUuid = rows.empty() ? QString() : jsonText(rows.front()["shift_uuid"]);
      return !shiftUuid.isEmpty();
    });
    QVERIFY(currentShift()["active"] == false);  // the backend still holds the open
    PosShiftRepository till = till_->repository();

    QCoro::waitFor(till.refreshFromServer());

    PosResult<ShiftState> state = QCoro::waitFor(till.load());
    QCOMPARE(jsonText((*state->shift)["shift_uuid"]), shiftUuid);
    QCOMPARE((*state->shift)["remote_state"], Json());

    replayAfterTheBackendAnswered(QStringLiteral("shift_open"));

    const Json shifts = shiftList();
    QCOMPARE(int(shifts.size()), 1);
    QCOMPARE(jsonText(shifts[0]["shift_uuid"]), shiftUuid);
    QCoro::waitFor(till.refreshFromServer());
    state = QCoro::waitFor(till.load());
    QCOMPARE(jsonText((*state->shift)["shift_uuid"]), shiftUuid);
    QCOMPARE((*state->shift)["remote_state"], Json());
  }

 private:
  // Starts the writer with the backend holding `path`, and SIGKILLs it once the write is
  // `committed` here and has reached the backend.
  void killAfterLocalCommit(const QString& action, const QString& path, const std::function<bool()>& committed) {
    till_->inject(path, Json{{"delay_ms", kHeldMs}, {"times", 1}});
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZZ_WRITER_TOKEN"), till_->owner.token);
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(build_paths::shiftWriter(),
                 {QCoreApplication::organizationName(), QCoreApplication::applicationName(), action});
    QVERIFY(writer.waitForStarted());
    // However long the writer takes to start, the hold counts from the write's arrival.
    QTRY_VERIFY(committed() && till_->owner.requestsTo("POST", path) == 1);
    writer.kill();
    QVERIFY(writer.waitForFinished(5000));
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    QVERIFY2(!writer.readAllStandardOutput().contains("done"), "the writer had its answer before the kill");
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
  }

  // Minutes later, as the replay's orphan rule wants, once the backend is done with the
  // write it held: the replay puts the row back into the outbox and sends it.
  void replayAfterTheBackendAnswered(const QString& kind) {
    const bool openAfter = kind == u"shift_open";
    QTRY_VERIFY_WITH_TIMEOUT(currentShift()["active"] == openAfter, kHeldMs + 5000);
    const QString minutesAgo = QDateTime::currentDateTimeUtc().addSecs(-180).toString(Qt::ISODateWithMs);
    TillTestbed::exec(QStringLiteral("UPDATE local_ledger SET created_at = '%1' WHERE kind = '%2'").arg(minutesAgo, kind));

    const ReplayReport replayed = QCoro::waitFor(SyncService::processSyncQueue(*till_->api));

    QCOMPARE(replayed.synced, 1);
    QCOMPARE(TillTestbed::ledgerRow(kind)["sync_state"], Json("synced"));
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
  }

  Json currentShift() {
    return till_->owner.send("GET", QStringLiteral("/api/pos/shifts/current?user_id=shop-1&terminal_id=till-1")).json();
  }
  Json shiftList() {
    return till_->owner.send("GET", QStringLiteral("/api/shifts?user_id=shop-1")).json().value("data", Json::array());
  }

  std::unique_ptr<TillTestbed> till_;
};

ZZ_TEST_GUILESS_MAIN(shift_crash_test, ShiftCrashTest)
#include "shift_crash_test.moc"
