/*
 * Has the program register its benchmarks after Qt starts and before the library runs any.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "run_time_benchmarks.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  registerBenchmarks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
