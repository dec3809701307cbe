// The till and the backend end a shift on the same figures whatever order the network let
// the till's writes through in: a close goes behind the shift's waiting writes, and an
// answer heard in a replay settles the shift as a live one would.
#include <memory>

#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "json_qtest.h"
#include "services/outbox/offline_queue.h"
#include "services/pos/shift_math.h"
#include "services/sync/sync_service.h"
#include "test_entries.h"
#include "till_testbed.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kSalePath = QStringLiteral("/api/sales");
const QString kShiftOpenPath = QStringLiteral("/api/pos/shifts/open");
const QString kShiftClosePath = QStringLiteral("/api/pos/shifts/close");

Json walkInCashSale(const char* serial, double amount) {
  return Json{{"user_id", "shop-1"},     {"name", "Walk-in"}, {"serial", serial}, {"amount", amount},
              {"gross_amount", amount},  {"discount", 0},     {"payment_method", "Cash"}};
}

Json plainZSnapshot(const ShiftSummary& summary, qint64 zSeq, qint64) {
  return {{"header", {{"z_seq", zSeq}}}, {"summary", summary.toJson()}};
}

qint64 minorUnits(const Json& amount) { return ShiftMath::toPaisa(amount.get<double>()); }

}  // namespace

class ShiftAgreementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { till_ = std::make_unique<TillTestbed>(); }
  void init() { till_->reset(); }
  void cleanupTestCase() { till_.reset(); }

  // Float 100; a 50.00 cash sale and a 20.00 pay-out wait in the outbox; the drawer holds
  // 130.00. The close reaches the backend after both, which closes on 130.00 expected, and
  // nothing is refused.
  void shouldCloseBehindTheShiftsWaitingWrites() {
    PosShiftRepository till = till_->repository();
    QVERIFY(QCoro::waitFor(till.openShift(std::nullopt, 10000)));
    till_->owner.network->online = false;
    QCOMPARE(QCoro::waitFor(SyncService::queueRequest(walkInCashSale("S-1", 50), kSalePath, QStringLiteral("POST"), *till_->api))
                 .kind,
             WriteOutcome::Kind::Kept);
    QVERIFY(QCoro::waitFor(till.recordCashMovement(2000, std::nullopt, QStringLiteral("bank"),
                                                   QStringLiteral("pay_out"), QString())));
    QCOMPARE(int(TillTestbed::outbox().size()), 2);
    till_->owner.network->online = true;

    const PosResult<CloseOutcome> closed = QCoro::waitFor(
        till.closeShift(std::nullopt, Json::object(), 13000, std::nullopt, &plainZSnapshot, std::nullopt, std::nullopt));

    QVERIFY(closed);
    QVERIFY(closed->synced);
    QCOMPARE(closed->shift["variance"], Json(0));
    QCOMPARE(closed->shift["server_recon_status"], Json("balanced"));
    const Json shift = onlyBackendShift();
    QCOMPARE(minorUnits(shift["expected_cash"]), qint64(13000));
    QCOMPARE(minorUnits(shift["variance"]), qint64(0));
    QCOMPARE(minorUnits(shift["total_sales"]), qint64(5000));
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
    QCOMPARE(OfflineQueue::deadLetterLength(), 0);
    for (const char* kind : {"sale", "pay_out", "shift_close"}) {
      QCOMPARE(TillTestbed::ledgerRow(QString::fromLatin1(kind))["sync_state"], Json("synced"));
    }
    const Json posted = till_->owner.requests("POST", kShiftClosePath);
    QCOMPARE(int(posted.size()), 1);
  }

  // The shift was opened here without a network while the backend still held one open for
  // the terminal: the replay's "already open" makes the backend's shift the till's, with
  // the sale taken meanwhile, and the close of that shift is the backend's close.
  void shouldFollowTheBackendsShiftWhenAReplayedOpenFindsOne() {
    QCOMPARE(till_->owner
                 .send("POST", kShiftOpenPath,
                       Json{{"user_id", "shop-1"}, {"shift_uuid", "server-shift"}, {"terminal_id", "till-1"},
                            {"opened_by_id", "owner-1"}, {"opened_by_name", "Olive"}, {"opening_float", 80},
                            {"client_opened_at", "2026-12-01T09:00:00+05:00"}, {"business_date", "2026-12-01"}})
                 .status,
             200);
    PosShiftRepository till = till_->repository();
    till_->owner.network->online = false;
    const PosResult<ShiftState> opened = QCoro::waitFor(till.openShift(std::nullopt, 10000));
    QVERIFY(opened);
    const QString localUuid = jsonText((*opened->shift)["shift_uuid"]);
    QCOMPARE(QCoro::waitFor(SyncService::queueRequest(walkInCashSale("S-2", 70), kSalePath, QStringLiteral("POST"), *till_->api))
                 .kind,
             WriteOutcome::Kind::Kept);
    till_->owner.network->online = true;

    const ReplayReport replayed = QCoro::waitFor(SyncService::processSyncQueue(*till_->api));

    QCOMPARE(replayed.synced, 2);
    const PosResult<ShiftState> state = QCoro::waitFor(till.load());
    QCOMPARE(jsonText((*state->shift)["shift_uuid"]), QStringLiteral("server-shift"));
    QCOMPARE(state->summary->expectedCash(), qint64(8000 + 7000));
    QCOMPARE((*TillTestbed::shiftRow(localUuid))["remote_state"], Json("superseded"));
    QCOMPARE(TillTestbed::ledgerRow(QStringLiteral("sale"))["shift_uuid"], Json("server-shift"));
    const Json sent = Json::parse(till_->owner.requests("POST", kSalePath)[0]["body"].get<std::string>());
    QCOMPARE(sent["shift_uuid"], Json("server-shift"));

    const PosResult<CloseOutcome> closed = QCoro::waitFor(
        till.closeShift(std::nullopt, Json::object(), 15000, std::nullopt, &plainZSnapshot, std::nullopt, std::nullopt));

    QVERIFY(closed);
    QVERIFY(closed->synced);
    const Json shift = onlyBackendShift();
    QCOMPARE(shift["shift_uuid"], Json("server-shift"));
    QCOMPARE(minorUnits(shift["expected_cash"]), qint64(15000));
    QCOMPARE(minorUnits(shift["variance"]), qint64(0));
  }

  // A close sent from the outbox was numbered Z 4 by the backend: the shift, its stored
  // report and the shop's counter take it, and the next close here is Z 5.
  void shouldTakeTheZNumberTheBackendGaveAReplayedClose() {
    till_->control(QStringLiteral("/__test/till/shop"), Json{{"tenant_id", "shop-1"}, {"last_z_seq", 3}});
    PosShiftRepository till = till_->repository();
    const PosResult<ShiftState> opened = QCoro::waitFor(till.openShift(std::nullopt, 10000));
    QVERIFY(opened);
    const QString shiftUuid = jsonText((*opened->shift)["shift_uuid"]);
    till_->owner.network->online = false;
    const PosResult<CloseOutcome> offline = QCoro::waitFor(
        till.closeShift(std::nullopt, Json::object(), 10000, std::nullopt, &plainZSnapshot, std::nullopt, std::nullopt));
    QVERIFY(offline);
    QCOMPARE(offline->zSeq, qint64(1));
    till_->owner.network->online = true;

    QCOMPARE(QCoro::waitFor(SyncService::processSyncQueue(*till_->api)).synced, 1);

    const Json row = *TillTestbed::shiftRow(shiftUuid);
    QCOMPARE(row["z_seq"], Json(4));
    QCOMPARE(row["sync_state"], Json("synced"));
    QCOMPARE(Json::parse(jsonText(row["z_snapshot"]).toStdString())["header"]["z_seq"], Json(4));
    QVERIFY(QCoro::waitFor(till.openShift(std::nullopt, 10000)));
    const PosResult<CloseOutcome> next = QCoro::waitFor(
        till.closeShift(std::nullopt, Json::object(), 10000, std::nullopt, &plainZSnapshot, std::nullopt, std::nullopt));
    QVERIFY(next);
    QCOMPARE(next->zSeq, qint64(5));
    QCOMPARE(next->shift["z_seq"], Json(5));
  }

 private:
  // The backend's one shift of the shop, as its shift list gives it.
  Json onlyBackendShift() {
    const HttpReply reply = till_->owner.send("GET", QStringLiteral("/api/shifts?user_id=shop-1"));
    const Json rows = Json::parse(reply.body.toStdString())["data"];
    if (rows.size() != 1) {
      QTest::qFail(qPrintable(QStringLiteral("the backend lists %1 shifts").arg(rows.size())), __FILE__, __LINE__);
      return Json::object();
    }
    return rows[0];
  }

  std::unique_ptr<TillTestbed> till_;
};

ZZ_TEST_GUILESS_MAIN(shift_agreement_test, ShiftAgreementTest)
#include "shift_agreement_test.moc"
