// How long one change and one read of the settings store take with the store as full as
// a busy shop's: a large outbox and megabytes of cached answers.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "busy_shop_store.h"
#include "platform/settings_keys.h"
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

// A large read's answer as the REST client keeps it: the order form's 10,000 lens lines
// come to about 6 MB. Storing it writes the whole file on the UI thread, and a read after
// it must not pay for its size.
constexpr int kLargeAnswerSize = 6'000'000;

SettingsKey<QString> largeAnswerKey() {
  return keys::httpCache(QStringLiteral("http://127.0.0.1:8080/api/inventory/lens_{\"user_id\":\"shop-1\"}"));
}

QString largeAnswer(QChar fill) {
  return QStringLiteral("{\"data\":\"%1\"}").arg(QString(kLargeAnswerSize, fill));
}

void settingsLargeCachedAnswerWrite(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  busy_shop_store::fill(store);
  // Each change a new text, as each load of the list brings.
  const QString answers[] = {largeAnswer(QLatin1Char('a')), largeAnswer(QLatin1Char('b'))};
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.set(largeAnswerKey(), answers[turn++ % 2]));
  }
}
BENCHMARK(settingsLargeCachedAnswerWrite)->Unit(benchmark::kMillisecond);

void settingsWriteBesideALargeCachedAnswer(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  busy_shop_store::fill(store);
  (void)store.set(largeAnswerKey(), largeAnswer(QLatin1Char('a')));
  qint64 counter = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.set(SettingsKey<qint64>(QStringLiteral("counter")), ++counter));
  }
}
BENCHMARK(settingsWriteBesideALargeCachedAnswer)->Unit(benchmark::kMillisecond);

void settingsLargeCachedAnswerRead(benchmark::State& state) {
  QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  busy_shop_store::fill(store);
  (void)store.set(largeAnswerKey(), largeAnswer(QLatin1Char('a')));
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.get(largeAnswerKey()));
  }
}
BENCHMARK(settingsLargeCachedAnswerRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
