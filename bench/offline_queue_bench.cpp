// How long the outbox's enqueue and load take with the store as full as a busy shop's: a
// large outbox and megabytes of cached answers.
#include <benchmark/benchmark.h>

#include "busy_shop_folder.h"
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
  const BusyShopFolder store(QStringLiteral("offline_queue_bench"));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
