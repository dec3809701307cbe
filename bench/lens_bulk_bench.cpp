// How long the lens form's whole range (SPH -20 to +20 by CYL -10 to +10: 13,041 lenses)
// takes to be kept without a network, from the records to the outbox on disk, with the
// store as full as a busy shop's. The goal is under 10 s.
#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QSet>

#include <qcoro/qcorotask.h>

#include "busy_shop_folder.h"
#include "connectivity/network_connectivity.h"
#include "screens/inventory/lenses/form/model/lens_form_model.h"
#include "screens/inventory/lenses/form/model/lens_save.h"
#include "services/http/api_service.h"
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const BusyShopFolder store(QStringLiteral("lens_bulk_bench"));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
