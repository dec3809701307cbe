#pragma once

#include <QtGlobal>

// How many records a benchmark's fixture fills: `full`, what the benchmark is about, when
// run by hand; `smoke` in the test command's smoke run (ZZ_BENCH_SMOKE set), which only
// checks that every benchmark still runs.
inline int smokeSize(int full, int smoke) {
  return qEnvironmentVariableIsSet("ZZ_BENCH_SMOKE") ? smoke : full;
}

// The records of each kind a benchmark of the shop's size fills: 50,000, or as many as
// ZZ_BENCH_RECORDS asks by hand (200000, say); few in the smoke run.
inline int shopRecords() {
  const int asked = qEnvironmentVariableIntValue("ZZ_BENCH_RECORDS");
  return asked > 0 ? asked : smokeSize(50000, 600);
}
