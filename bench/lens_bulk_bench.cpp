// How long the lens form's whole range (SPH -20 to +20 by CYL -10 to +10: 13,041 lenses)
// takes to be kept without a network, from the records to the outbox on disk, with the
// store as full as a busy shop's (goal: under 10 s); and to reach a local backend online,
// a few on their way at once (goal: under 60 s), with the longest time the event loop was
// held up meanwhile ("longest_stall_ms"), since the window must answer throughout.
#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include "backend_process.h"
#include "busy_shop_folder.h"
#include "connectivity/network_connectivity.h"
#include "screens/inventory/lenses/form/model/lens_form_model.h"
#include "screens/inventory/lenses/form/model/lens_save.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "smoke_size.h"

namespace {

class NoNetwork : public plugins::NetworkConnectivity {
 public:
  bool hasNetwork() override { return false; }
};

QSet<QString> queuedIds() {
  QSet<QString> ids;
  for (const OfflineQueue::Json& entry : OfflineQueue::load()) {
    ids.insert(QString::fromStdString(entry.value("id", std::string())));
  }
  return ids;
}

// SPH -limit to +limit by CYL -limit / 2 to +limit / 2, both in steps of 0.25.
LensFormValues rangeOf(int sphLimit) {
  const int cylLimit = sphLimit / 2;
  return {.brand = "Essilor", .startSph = QStringLiteral("-%1.00").arg(sphLimit),
          .endSph = QStringLiteral("+%1.00").arg(sphLimit), .startCyl = QStringLiteral("-%1.00").arg(cylLimit),
          .endCyl = QStringLiteral("+%1.00").arg(cylLimit)};
}

void wholeRangeOffline(benchmark::State& state) {
  ApiService api;
  SyncService::useConnectivity(std::make_shared<NoNetwork>());
  const int sphLimit = smokeSize(20, 2);
  const LensFormValues values = rangeOf(sphLimit);
  const int lensCount = (8 * sphLimit + 1) * (4 * sphLimit + 1);
  const QSet<QString> queued = queuedIds();
  for (auto _ : state) {
    const QList<LensModel> lenses =
        LensFormModel::bulkRecords(values, {.userId = "shop-1", .now = QDateTime::currentDateTime(), .firstId = 1});
    const BatchOutcome outcome = QCoro::waitFor(LensSave::sendAll(api, lenses, QStringLiteral("shop-1")));
    if (outcome.kept != lensCount) {
      state.SkipWithError("not every lens was kept");
      return;
    }
    // Back to the busy shop's outbox for the next round.
    state.PauseTiming();
    OfflineQueue::removeAll(queuedIds() - queued);
    state.ResumeTiming();
  }
}
BENCHMARK(wholeRangeOffline)->Unit(benchmark::kMillisecond)->Iterations(2);

void wholeRangeOnline(benchmark::State& state) {
  BackendProcess backend;
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  ApiService api;
  const QString shop = QStringLiteral("bench-shop");
  SessionToken::set(backend.createToken(QStringLiteral("bench-owner"), shop, QStringLiteral("owner")));
  SettingsStore::instance().set(keys::shopId, shop);
  SyncService::useConnectivity(nullptr);
  const int sphLimit = smokeSize(20, 2);
  const int lensCount = (8 * sphLimit + 1) * (4 * sphLimit + 1);
  // Ticks every 5 ms while the range is sent; the widest gap between two is the longest
  // the window would not have answered.
  qint64 longestStall = 0;
  QElapsedTimer sinceTick;
  QTimer ticks;
  ticks.setInterval(5);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longestStall = std::max(longestStall, sinceTick.restart() - ticks.interval());
  });
  for (auto _ : state) {
    state.PauseTiming();
    const QList<LensModel> lenses = LensFormModel::bulkRecords(
        rangeOf(sphLimit), {.userId = shop, .now = QDateTime::currentDateTime(), .firstId = 1});
    sinceTick.start();
    ticks.start();
    state.ResumeTiming();
    const BatchOutcome outcome = QCoro::waitFor(LensSave::sendAll(api, lenses, shop));
    ticks.stop();
    if (outcome.sent != lensCount) {
      state.SkipWithError("not every lens reached the backend");
      return;
    }
  }
  state.counters["longest_stall_ms"] = double(longestStall);
  state.counters["lenses_per_second"] =
      benchmark::Counter(static_cast<double>(lensCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(wholeRangeOnline)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const BusyShopFolder store(QStringLiteral("lens_bulk_bench"));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
