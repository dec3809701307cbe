#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The main of a benchmark program that needs nothing but a Qt core application (its event
// loop, timers and processes) around its benchmarks.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
