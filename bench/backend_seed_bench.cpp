// What every test program pays for its backend: the start of a backend with the demo shop,
// and the reset before each test, in the backend's own processor time ("server_cpu_ms"),
// apart from what the rest of a busy machine takes.
#include <benchmark/benchmark.h>

#include <QStringList>

#include "backend_process.h"
#include "backend_usage.h"

namespace {

const QStringList kDemo{QStringLiteral("--seed-demo")};

void BM_StartWithDemo(benchmark::State& state) {
  double processor = 0;
  for (auto _ : state) {
    const BackendProcess backend(kDemo);
    processor += backend_usage::processorMs(backend.databasePath());
  }
  state.counters["server_cpu_ms"] = processor / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartWithDemo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResetWithDemo(benchmark::State& state) {
  BackendProcess backend(kDemo);
  backend.reset();
  const double before = backend_usage::processorMs(backend.databasePath());
  for (auto _ : state)
    backend.reset();
  state.counters["server_cpu_ms"] =
      (backend_usage::processorMs(backend.databasePath()) - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ResetWithDemo)->Unit(benchmark::kMillisecond);

}  // namespace
