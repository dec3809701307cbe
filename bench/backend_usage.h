#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <string>

class BackendProcess;

// What a benchmark's own shop_backend uses of the machine, found by the database file on
// its command line.
namespace backend_usage {

// Its resident memory in MB now.
double residentMegabytes(const QString& databasePath);
// Its processor time so far in ms: the server's own share of an answer, apart from what
// other programs on the machine take of it.
double processorMs(const QString& databasePath);

// Asks `path` (with the query) of `backend` as the bearer of `token`: once before timing, as
// the first read after a fill brings the database's pages in, then once each iteration.
// Counts the answer's size ("kb"), the backend's processor time per answer
// ("server_cpu_ms") and its resident memory after the last ("rss_mb"); an answer other
// than 200 skips the benchmark.
void askTimed(benchmark::State& state, BackendProcess& backend, const std::string& token, const std::string& path);

}  // namespace backend_usage
