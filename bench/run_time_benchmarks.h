#pragma once

// For a benchmark program whose benchmarks are named from its data when it starts: it
// defines registerBenchmarks() and links run_time_benchmarks_main.cpp, which calls it
// under a Qt core application before the command line picks what to run.
void registerBenchmarks();
