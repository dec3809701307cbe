// How long the REST client's response cache takes to store and read an answer in a busy
// shop (10,000 queued entries, 50 MB of cached answers): a small one, and a 6 MB one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "busy_shop_folder.h"
#include "busy_shop_store.h"
#include "large_answer.h"
#include "services/http/response_cache.h"

namespace {

void cacheHit(benchmark::State& state) {
  const QString key = busy_shop_store::cacheKey(busy_shop_store::kCachedAnswers / 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ResponseCache::find(key));
  }
}
BENCHMARK(cacheHit)->Unit(benchmark::kMicrosecond);

void largeAnswerStore(benchmark::State& state) {
  // Each store a new text, as each load of the list brings.
  const QByteArray answers[] = {large_answer::body('a'), large_answer::body('b')};
  int turn = 0;
  for (auto _ : state) {
    ResponseCache::store(large_answer::kKey, answers[turn++ % 2]);
  }
}
BENCHMARK(largeAnswerStore)->Unit(benchmark::kMillisecond);

void largeAnswerRead(benchmark::State& state) {
  ResponseCache::store(large_answer::kKey, large_answer::body('a'));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ResponseCache::find(large_answer::kKey));
  }
}
BENCHMARK(largeAnswerRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const BusyShopFolder store(QStringLiteral("response_cache_bench"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
