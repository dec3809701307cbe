#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <memory>
#include <string>

class BackendProcess;

// What a benchmark's own shop_backend uses of the machine, found by the database file on
// its command line.
namespace backend_usage {

// Its resident memory in MB now.
double residentMegabytes(const QString& databasePath);
// The benchmark program's own resident memory in MB now, for what a screen costs it.
double programResidentMegabytes();
// Its processor time so far in ms: the server's own share of an answer, apart from what
// other programs on the machine take of it.
double processorMs(const QString& databasePath);

// Asks `path` (with the query) of `backend` as the bearer of `token`: once before timing, as
// the first read after a fill brings the database's pages in, then once each iteration.
// Counts the answer's size ("kb"), the backend's processor time per answer
// ("server_cpu_ms") and its resident memory after the last ("rss_mb"); an answer other
// than 200 skips the benchmark.
void askTimed(benchmark::State& state, BackendProcess& backend, const std::string& token, const std::string& path);

// askTimed on the program's one `Shop` (a backend, its owner's token and whether its records
// were written), built at the first ask and kept for the whole run; a shop whose records could
// not be written skips the benchmark.
template <class Shop>
void askShop(benchmark::State& state, const std::string& path) {
  static const std::unique_ptr<Shop> shop = std::make_unique<Shop>();
  if (!shop->filled) {
    state.SkipWithError("the shop's records could not be written");
    return;
  }
  askTimed(state, shop->backend, shop->token, path);
}

}  // namespace backend_usage
