// How long one change of the settings store takes, with the store as full as a busy
// shop's: a large outbox and megabytes of cached answers.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/settings_store.h"

namespace {

void fillStore(SettingsStore& store, int cachedAnswers) {
  const QString answer(5000, QLatin1Char('x'));
  for (int i = 0; i < cachedAnswers; ++i) {
    store.setString(QStringLiteral("http_cache_/api/sales_{\"page\":%1}").arg(i), answer);
  }
}

void settingsWrite(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  fillStore(store, static_cast<int>(state.range(0)));
  qint64 counter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.setInt(QStringLiteral("counter"), ++counter));
  }
  state.SetLabel(QStringLiteral("%1 KB in the store").arg(state.range(0) * 5).toStdString());
}
// 1000 cached answers of 5 KB: the 5 MB a shop's store reaches.
BENCHMARK(settingsWrite)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void settingsRead(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  fillStore(store, 1000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getString(QStringLiteral("http_cache_/api/sales_{\"page\":500}")));
  }
}
BENCHMARK(settingsRead);

}  // namespace

BENCHMARK_MAIN();
