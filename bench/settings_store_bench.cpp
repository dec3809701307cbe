// How long one change of the settings store takes in a busy shop: an outbox of 10,000
// entries and 50 MB of cached answers, which live in the database and stay out of the
// settings file, and beside a 6 MB cached answer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "busy_shop_folder.h"
#include "large_answer.h"
#include "platform/settings_key.h"
#include "platform/settings_store.h"
#include "services/http/response_cache.h"

namespace {

void settingsWrite(benchmark::State& state) {
  qint64 counter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SettingsStore::instance().set(SettingsKey<qint64>(QStringLiteral("counter")), ++counter));
  }
}
BENCHMARK(settingsWrite)->Unit(benchmark::kMillisecond);

void settingsWriteBesideALargeCachedAnswer(benchmark::State& state) {
  ResponseCache::store(large_answer::kKey, large_answer::body('a'));
  qint64 counter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SettingsStore::instance().set(SettingsKey<qint64>(QStringLiteral("counter")), ++counter));
  }
}
BENCHMARK(settingsWriteBesideALargeCachedAnswer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const BusyShopFolder store(QStringLiteral("settings_store_bench"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
