// Seeded random shifts at a till of the real backend: sales of each tender, voids, cash
// movements and the network dropping at random moments, opens and closes among them. However the
// writes got through, the till's expected cash, the backend's and the Z report's agree to
// the minor unit, and every cash sale is counted once.
#include <memory>

#include <QRandomGenerator>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "services/http/api_url.h"
#include "services/outbox/offline_queue.h"
#include "services/pos/shift_math.h"
#include "services/sync/sync_service.h"
#include "test_entries.h"
#include "till_testbed.h"

namespace {

using Json = nlohmann::ordered_json;

// Passed to closeShift as its snapshot callback. The test reads the result back from the local
// row's z_snapshot and looks up the expected cash under summary, so that key has to stay. The
// third argument is ignored.
Json randomShiftSnapshot(const ShiftSummary& summary, qint64 zSeq, qint64) {
  return {{"header", {{"z_seq", zSeq}}}, {"summary", summary.toJson()}};
}

// Anything but a number becomes -1, so a missing or null amount can pass neither for a zero
// variance nor for a drawer that never falls below zero.
qint64 minorOf(const Json& amount) { return amount.is_number() ? ShiftMath::toPaisa(amount.get<double>()) : -1; }

}  // namespace

// Each seed plays two shifts in a row. The test keeps its own tally of cash sales in soldInCash,
// apart from the till and the backend, and compares it with the backend's total only after both
// shifts are closed and replayed.
class ShiftPropertyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { till_ = std::make_unique<TillTestbed>(); }
  // QtTest calls this before every data row, so each seed starts from a reset testbed, while the
  // testbed itself is built only once.
  void init() { till_->reset(); }
  void cleanupTestCase() { till_.reset(); }

  void shouldAgreeOnEveryRandomShift_data() {
    QTest::addColumn<quint32>("seed");
    // The seeds are fixed and name their rows, so a failing row can be run again with the same
    // draws.
    for (const quint32 seed : {11u, 2024u, 90210u, 4242u, 7u, 31337u, 5150u, 65537u}) {
      QTest::addRow("seed %u", seed) << seed;
    }
  }
  void shouldAgreeOnEveryRandomShift() {
    QFETCH(quint32, seed);
    // Every random choice comes from this one generator, so adding, removing or reordering a draw
    // changes the rest of the run for every seed.
    QRandomGenerator random(seed);
    PosShiftRepository till = till_->repository();
    qint64 soldInCash = 0;
    for (int shift = 0; shift < 2; ++shift) {
      // The float outweighs every cash-out of the shift, so that the drawer never counts below zero.
      setOnline(random.bounded(3) != 0);
      // The float is 50000 to 99900. A shift has at most 9 writes and a movement takes at most
      // 4999, so cash-outs reach 44991 at worst and stay below the smallest float.
      const PosResult<ShiftState> opened = QCoro::waitFor(till.openShift(std::nullopt, random.bounded(500, 1000) * 100));
      QVERIFY2(opened, "the open failed");
      const QString shiftUuid = jsonText((*opened->shift)["shift_uuid"]);
      const int writes = random.bounded(4, 10);
      for (int write = 0; write < writes; ++write) {
        setOnline(random.bounded(4) != 0);
        // A void goes straight to the backend by server_id, not through the queue, so it is tried
        // only while online and only for a sale that has already synced.
        const std::optional<Json> voidable = till_->owner.network->online ? syncedSaleOf(shiftUuid) : std::nullopt;
        if (voidable && random.bounded(5) == 0) {
          const ApiResult deleted =
              QCoro::waitFor(till_->api->remove(ApiUrl::item(QStringLiteral("/api/sales"), jsonText((*voidable)["server_id"]))));
          QVERIFY(deleted.ok());
          // The amount comes from the ledger row's own cash column, whatever the tender was, so
          // the tally relies on that column being zero for sales not paid in cash.
          soldInCash -= (*voidable)["cash"].get<qint64>();
        } else if (random.bounded(3) != 0) {
          const qint64 amount = random.bounded(100, 50000);
          const char* tender = kTenders[random.bounded(int(std::size(kTenders)))];
          // The tender list spells cash in two ways, and both must count as cash here as they do
          // at the backend.
          if (QString::fromLatin1(tender).compare(QStringLiteral("cash"), Qt::CaseInsensitive) == 0) {
            soldInCash += amount;
          }
          sell(amount, tender);
        } else {
          const char* kind = kMovements[random.bounded(int(std::size(kMovements)))];
          QVERIFY(QCoro::waitFor(till.recordCashMovement(random.bounded(100, 5000), std::nullopt,
                                                         QStringLiteral("other"), QString::fromLatin1(kind), QString())));
        }
      }
      setOnline(random.bounded(3) != 0);
      const PosResult<ShiftState> state = QCoro::waitFor(till.load());
      // Taken before the close and handed back to it as the counted cash, which is why the
      // backend's variance must come out as zero.
      const qint64 expected = state->summary->expectedCash();
      const PosResult<CloseOutcome> closed = QCoro::waitFor(till.closeShift(
          std::nullopt, Json::object(), expected, std::nullopt, &randomShiftSnapshot, std::nullopt, std::nullopt));
      QVERIFY2(closed, "the close failed");
      // The close may have been made offline, so the network returns and the queue drains before
      // anything is compared with the backend.
      setOnline(true);
      replayAll();

      const Json local = *TillTestbed::shiftRow(shiftUuid);
      const Json backend = backendShift(shiftUuid);
      const Json report = Json::parse(jsonText(local["z_snapshot"]).toStdString());
      // The local row holds minor units and is compared directly, while the backend and the report
      // hold major units and go through minorOf.
      QCOMPARE(local["expected_cash"], Json(expected));
      QCOMPARE(minorOf(backend["expected_cash"]), expected);
      QCOMPARE(minorOf(report["summary"]["expected_cash"]), expected);
      QCOMPARE(minorOf(backend["variance"]), qint64(0));
      QCOMPARE(local["z_seq"], backend["z_seq"]);
      QCOMPARE(local["sync_state"], Json("synced"));
    }
    // Nothing may still be waiting and nothing may have been given up, otherwise equal totals
    // could hide a lost write.
    QCOMPARE(int(TillTestbed::outbox().size()), 0);
    QCOMPARE(OfflineQueue::deadLetterLength(), 0);
    QCOMPARE(backendCashSales(), soldInCash);
  }

 private:
  static constexpr const char* kTenders[] = {"Cash", "Card", "Bank Transfer", "cash"};
  static constexpr const char* kMovements[] = {"pay_in", "pay_out", "safe_drop", "petty_expense", "owner_draw"};

  void setOnline(bool online) { till_->owner.network->online = online; }

  void sell(qint64 amount, const char* tender) {
    const double units = double(amount) / 100.0;
    const Json sale{{"user_id", "shop-1"}, {"name", "Walk-in"}, {"amount", units},
                    {"gross_amount", units}, {"discount", 0},   {"payment_method", tender}};
    // Sent at once or queued for later are both fine here, since the network may be down; only a
    // refusal fails the test.
    const WriteOutcome outcome =
        QCoro::waitFor(SyncService::queueRequest(sale, QStringLiteral("/api/sales"), QStringLiteral("POST"), *till_->api));
    QVERIFY(outcome.kind != WriteOutcome::Kind::Refused);
  }

  // A sale of the shift that reached the backend and is not voided yet, if there is one.
  static std::optional<Json> syncedSaleOf(const QString& shiftUuid) {
    const std::vector<Json> voids = TillTestbed::ledgerRows(QStringLiteral("void"));
    for (const Json& sale : TillTestbed::ledgerRows(QStringLiteral("sale"))) {
      // A void may name its sale by the backend's id or by the local one, so both are compared;
      // otherwise a sale could be voided twice.
      const bool voided = std::any_of(voids.begin(), voids.end(), [&sale](const Json& row) {
        return row.value("ref_sale_id", Json()) == sale["server_id"] || row.value("ref_sale_id", Json()) == sale["id"];
      });
      if (sale["shift_uuid"] == Json(shiftUuid.toStdString()) && sale["sync_state"] == "synced" && !voided) {
        return sale;
      }
    }
    return std::nullopt;
  }

  // Stops as soon as the outbox is empty. The limit of five rounds keeps an entry that never gets
  // through from looping forever; it then shows up in the test's outbox check.
  void replayAll() {
    for (int round = 0; round < 5 && !TillTestbed::outbox().empty(); ++round) {
      QCoro::waitFor(SyncService::processSyncQueue(*till_->api));
    }
  }

  Json backendShift(const QString& shiftUuid) {
    const Json rows =
        Json::parse(till_->owner.send("GET", QStringLiteral("/api/shifts?user_id=shop-1&limit=50")).body.toStdString())["data"];
    for (const Json& row : rows) {
      if (row.value("shift_uuid", Json()) == Json(shiftUuid.toStdString())) {
        return row;
      }
    }
    QTest::qFail(qPrintable(QStringLiteral("the backend has no shift ") + shiftUuid), __FILE__, __LINE__);
    return Json::object();
  }

  // The amounts of the shop's sales at the backend, in minor units.
  // The shift list's sales are the cash takings its net cash adds up from.
  qint64 backendCashSales() {
    // The sum runs over all listed shifts, not just the latest, so it matches the tally only when
    // the reset has left no shifts of an earlier seed.
    const Json rows =
        Json::parse(till_->owner.send("GET", QStringLiteral("/api/shifts?user_id=shop-1&limit=50")).body.toStdString())["data"];
    qint64 total = 0;
    for (const Json& row : rows) {
      total += minorOf(row["total_sales"]);
    }
    return total;
  }

  std::unique_ptr<TillTestbed> till_;
};

ZZ_TEST_GUILESS_MAIN(shift_property_test, ShiftPropertyTest)
#include "shift_property_test.moc"
