#pragma once

#include <QtGlobal>

// How many records a benchmark's fixture fills: `full`, what the benchmark is about, when
// run by hand; `smoke` in the test command's smoke run (ZZ_BENCH_SMOKE set), which only
// checks that every benchmark still runs.
inline int smokeSize(int full, int smoke) {
  return qEnvironmentVariableIsSet("ZZ_BENCH_SMOKE") ? smoke : full;
}
