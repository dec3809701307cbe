// The till's ledger as a busy terminal's after months: 200,000 rows in 40 shifts of 5,000,
// the last of them still open. What a stamped sale costs locally (the open shift read and
// the ledger transaction, and the write hook's whole work before the sale leaves: session,
// open shift, stamps and ledger transaction), the lookups of a deletion and of a shift's
// rows, the till's state as every till screen loads it (under 10 ms, as the banner
// reloads every 30 s and after every dialog), and the close modal's confirm (under 20 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include "busy_shop_folder.h"
#include "db/database_helper.h"
#include "db/ledger_draft.h"
#include "db/pos_local_store.h"
#include "db/sqlite_database.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/till/shift_close_model.h"
#include "services/http/api_service.h"
#include "services/pos/pos_shift_repository.h"
#include "services/pos/pos_write_interceptor.h"
#include "smoke_size.h"

namespace {

const int kRowsPerShift = smokeSize(5000, 100);
const int kRows = 40 * kRowsPerShift;

DatabaseHelper* helper = nullptr;

// Rows written in SQL, so that filling takes a fraction of a second.
void fill(SqliteDatabase& database) {
  const std::string rows = std::to_string(kRows);
  const std::string perShift = std::to_string(kRowsPerShift);
  const std::string sql =
      "BEGIN;"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows + ") "
      "INSERT INTO local_ledger (id, tenant_id, shift_uuid, kind, actor_id, actor_name, net, cash, terminal_seq, "
      "created_at, endpoint, method, payload_json, idempotency_key, sync_state, server_id) "
      "SELECT 'txn-' || i, 'shop-1', 'shift-' || ((i - 1) / " + perShift + "), 'sale', 'user-1', 'Amina', 1250, 1250, "
      "i, '2024-05-01T09:00:00.000', 'http://127.0.0.1/api/sales', 'POST', '{\"amount\":12.5}', 'key-' || i, "
      "'synced', 'server-' || i FROM n;"
      "INSERT INTO local_shifts (shift_uuid, tenant_id, terminal_id, status, opened_by_id, opened_by_name, opened_at, "
      "business_date, opening_float, updated_at) VALUES ('shift-39', 'shop-1', 'till-1', 'open', 'user-1', 'Amina', "
      "'2024-05-01T09:00:00.000', '2024-05-01', 50000, '2024-05-01T09:00:00.000');"
      "INSERT INTO local_meta (key, value) VALUES ('terminal_seq:shop-1', '" + rows + "');"
      "COMMIT;";
  if (!database.exec(sql)) {
    qFatal("the ledger could not be filled");
  }
}

void insertSale(benchmark::State& state) {
  PosLocalStore store(*helper);
  qint64 next = 0;
  for (auto _ : state) {
    LedgerDraft draft;
    draft.id = QStringLiteral("bench-%1").arg(++next);
    draft.tenantId = QStringLiteral("shop-1");
    draft.kind = QStringLiteral("sale");
    draft.actorId = QStringLiteral("user-1");
    draft.actorName = QStringLiteral("Amina");
    draft.endpoint = QStringLiteral("http://127.0.0.1/api/sales");
    draft.method = QStringLiteral("POST");
    draft.payload = {{"amount", 12.5}, {"payment_method", "Cash"}};
    draft.idempotencyKey = QStringLiteral("bench-key-%1").arg(next);
    draft.shiftUuid = QStringLiteral("shift-open");
    draft.net = 1250;
    draft.cash = 1250;
    benchmark::DoNotOptimize(store.insertLedger(draft));
  }
}
BENCHMARK(insertSale)->Unit(benchmark::kMillisecond);

// The goal is a median under 5 ms: the sale waits for it before it leaves.
void stampSale(benchmark::State& state) {
  const PosWriteInterceptor::Json sale = {{"user_id", "shop-1"},     {"name", "Walk-in"}, {"serial", "S-1"},
                                          {"amount", 150},           {"gross_amount", 170}, {"discount", 20},
                                          {"payment_method", "Card"}};
  const QString url = QStringLiteral("http://127.0.0.1/api/sales");
  qint64 next = 0;
  for (auto _ : state) {
    const QString key = QStringLiteral("stamp-key-%1").arg(++next);
    benchmark::DoNotOptimize(QCoro::waitFor(PosWriteInterceptor::beforeWrite(QStringLiteral("POST"), url, sale, key)));
  }
  // Shows that the sales were mirrored, not passed through unstamped.
  const DbResult<qint64> queued = PosLocalStore(*helper).pendingCount(QStringLiteral("shop-1"));
  state.counters["queued_rows"] = double(queued ? queued.value() : -1);
}
BENCHMARK(stampSale)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void readOpenShift(benchmark::State& state) {
  PosLocalStore store(*helper);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.openShift(QStringLiteral("shop-1"), QStringLiteral("till-1")));
  }
}
BENCHMARK(readOpenShift)->Unit(benchmark::kMicrosecond);

void findByServerId(benchmark::State& state) {
  PosLocalStore store(*helper);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.ledgerByServerId(QStringLiteral("server-%1").arg(1 + (i++ * 7919) % kRows)));
  }
}
BENCHMARK(findByServerId)->Unit(benchmark::kMicrosecond);

void readShiftRows(benchmark::State& state) {
  PosLocalStore store(*helper);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.ledgerForShift(QStringLiteral("shift-17")));
  }
}
BENCHMARK(readShiftRows)->Unit(benchmark::kMillisecond);

// Only the columns a shift's totals add up, as the till's state reads them.
void readShiftTotalsRows(benchmark::State& state) {
  PosLocalStore store(*helper);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.totalsRowsForShift(QStringLiteral("shift-17")));
  }
}
BENCHMARK(readShiftTotalsRows)->Unit(benchmark::kMillisecond);

// The session, the open shift of 5,000 rows with its totals and the rows still waiting.
void loadTillState(benchmark::State& state) {
  ApiService api;
  PosShiftRepository till(api, PosLocalStore(*helper));
  for (auto _ : state) {
    const PosResult<ShiftState> loaded = QCoro::waitFor(till.load());
    if (!loaded || !loaded->summary) {
      state.SkipWithError("the till's state did not load");
      break;
    }
    benchmark::DoNotOptimize(loaded->summary->cashNet);
  }
}
BENCHMARK(loadTillState)->Unit(benchmark::kMillisecond);

// The close modal's confirm of the open shift: its totals, the Z snapshot and the closing
// transaction, then the send, which a closed port refuses at once, so that the close is
// kept for a replay. Each close is undone, untimed, before the next.
void confirmClose(benchmark::State& state) {
  ApiService api;
  PosShiftRepository till(api, PosLocalStore(*helper));
  const PosResult<ShiftState> loaded = QCoro::waitFor(till.load());
  if (!loaded || !loaded->shift || !loaded->summary) {
    state.SkipWithError("the till's state did not load");
    return;
  }
  // The drawer as expected (the float and the shift's sales), so no note is asked for.
  ShiftCloseModel model(loaded.value());
  const qint64 expected = loaded->summary->expectedCash();
  model.setCount(5000, QString::number(expected / 500000));
  model.setCoins(QString::number(static_cast<double>(expected % 500000) / 100.0, 'f', 2));
  for (auto _ : state) {
    const PosResult<CloseOutcome> closed =
        QCoro::waitFor(till.closeShift(std::nullopt, model.breakdown(), model.countedCash(), std::nullopt,
                                       model.snapshotBuilder(QStringLiteral("Clear Sight")), model.sentNote(),
                                       model.sentReason()));
    if (!closed) {
      state.SkipWithError("the shift did not close");
      break;
    }
    state.PauseTiming();
    const DbResult<SqliteDatabase*> database = helper->database();
    if (!database || !database.value()->exec("UPDATE local_shifts SET status = 'open', z_seq = NULL "
                                              "WHERE shift_uuid = 'shift-39'; DELETE FROM local_ledger "
                                              "WHERE idempotency_key = 'shift-close-shift-39';")) {
      state.SkipWithError("the shift could not be opened again");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(confirmClose)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const BusyShopFolder folder(QStringLiteral("pos_ledger_bench"));
  // No backend listens there: a send is refused at once.
  qputenv("ZZ_API_BASE_URL", "http://127.0.0.1:9");
  // The session of the terminal whose shift is open.
  SettingsStore& settings = SettingsStore::instance();
  settings.set(keys::shopId, QStringLiteral("shop-1"));
  settings.set(keys::uid, QStringLiteral("user-1"));
  settings.set(keys::deviceId, QStringLiteral("till-1"));
  settings.set(keys::accountType, QStringLiteral("staff"));
  DatabaseHelper& database = DatabaseHelper::instance();
  const DbResult<SqliteDatabase*> opened = database.database();
  if (!opened) {
    qFatal("%s", qUtf8Printable(opened.error().message));
  }
  fill(*opened.value());
  helper = &database;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
