// How many outbox entries a replay hands to the local backend per second: 1,000 queued
// sales, a few on their way at once, each answered and removed from the outbox. The goal
// is at least 1,000 a second.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "backend_process.h"
#include "platform/settings_keys.h"
#include "services/http/api_service.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const int kEntries = smokeSize(1000, 100);
const QString kShop = QStringLiteral("bench-shop");

std::vector<OfflineQueue::Write> queuedSales(const ApiService& api) {
  std::vector<OfflineQueue::Write> outbox;
  for (int i = 0; i < kEntries; ++i) {
    outbox.push_back({Json{{"user_id", kShop.toStdString()}, {"serial", i}, {"amount", 12.5}},
                      api.resolve(QStringLiteral("/api/sales")).toString(), OfflineQueue::newIdempotencyKey(),
                      QStringLiteral("POST")});
  }
  return outbox;
}

void replayOutbox(benchmark::State& state) {
  BackendProcess backend;
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  // A client of this repetition's backend: the shared one keeps the address of the first,
  // and would send the entries of a later repetition to the dead letters as meant for
  // another server.
  ApiService api;
  SessionToken::set(backend.createToken(QStringLiteral("bench-owner"), kShop, QStringLiteral("owner")));
  SettingsStore& store = SettingsStore::instance();
  store.set(keys::shopId, kShop);
  store.set(keys::previousInstallImported, true);
  for (auto _ : state) {
    state.PauseTiming();
    OfflineQueue::enqueueAll(queuedSales(api));
    state.ResumeTiming();
    const ReplayReport report = QCoro::waitFor(SyncService::processSyncQueue(api));
    if (report.synced != kEntries) {
      state.SkipWithError("not every entry was accepted");
      break;
    }
  }
  state.counters["entries_per_second"] =
      benchmark::Counter(static_cast<double>(kEntries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(replayOutbox)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();


}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The settings store and local database of a scratch folder, not the user's.
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
