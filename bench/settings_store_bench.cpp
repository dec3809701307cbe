// How long one change and one read of the settings store take with the store as full as
// a busy shop's: a large outbox and megabytes of cached answers.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "busy_shop_store.h"
#include "platform/settings_store.h"

namespace {

void settingsWrite(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  busy_shop_store::fill(store);
  qint64 counter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.set(SettingsKey<qint64>(QStringLiteral("counter")), ++counter));
  }
}
BENCHMARK(settingsWrite)->Unit(benchmark::kMillisecond);

void settingsCacheHit(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  busy_shop_store::fill(store);
  const SettingsKey<QString> key = busy_shop_store::cacheKey(busy_shop_store::kCachedAnswers / 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.get(key));
  }
}
BENCHMARK(settingsCacheHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
