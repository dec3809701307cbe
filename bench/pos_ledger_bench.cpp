// The till's ledger as a busy terminal's after months: 200,000 rows in 40 shifts of 5,000.
// What a stamped sale costs locally (the open shift read and the ledger transaction), and
// the lookups of a deletion and of a shift's summary.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "db/database_helper.h"
#include "db/ledger_draft.h"
#include "db/pos_local_store.h"
#include "db/sqlite_database.h"

namespace {

constexpr int kRows = 200000;
constexpr int kRowsPerShift = 5000;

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
      "business_date, opening_float, updated_at) VALUES ('shift-open', 'shop-1', 'till-1', 'open', 'user-1', 'Amina', "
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

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir folder;
  DatabaseHelper database(folder.filePath(QStringLiteral("zelvano_pos.db")));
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
