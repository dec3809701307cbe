// How long the outbox's enqueue and load take with the store as full as a busy shop's: a
// large outbox and megabytes of cached answers.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include "busy_shop_store.h"
#include "platform/app_folders.h"
#include "platform/settings_store.h"
#include "services/outbox/offline_queue.h"

namespace {

void enqueue(benchmark::State& state) {
  const OfflineQueue::Json body = {{"user_id", "shop-1"}, {"total", 125.5}, {"note", std::string(700, 'n')}};
  const QString endpoint = QStringLiteral("http://127.0.0.1:8080/api/sales");
  for (auto _ : state) {
    const QString key = OfflineQueue::newIdempotencyKey();
    benchmark::DoNotOptimize(OfflineQueue::enqueue(body, endpoint, key, QStringLiteral("POST")));
    // Keeps the outbox at its size for the next round.
    state.PauseTiming();
    OfflineQueue::remove(key);
    state.ResumeTiming();
  }
}
BENCHMARK(enqueue)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(OfflineQueue::load());
  }
}
BENCHMARK(load)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The outbox lives in the store of the application-support folder: keep it in the
  // test folders, apart from other runs.
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("Zelvano Bench"));
  QCoreApplication::setApplicationName(
      QStringLiteral("offline_queue_bench-%1").arg(QCoreApplication::applicationPid()));
  const auto removeFolder = qScopeGuard([] {
    const QString folder = AppFolders::appSupport();
    QDir(folder).removeRecursively();
    QDir().rmdir(QFileInfo(folder).absolutePath());
  });
  busy_shop_store::fill(SettingsStore::instance());

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
