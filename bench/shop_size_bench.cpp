// How the local backend's lists, searches, counts and exports grow with the shop: one shop
// of 50,000 records of each kind (frames, lenses, contact lenses, products, orders, repairs
// and sales of two lines), each row of the measure asked of it; each kind is written when a
// benchmark first reads it. ZZ_BENCH_RECORDS=200000 asks the same at 200,000 by hand. The goal is 50 ms of server time each at 50,000 and at
// most twice that at 200,000; the sales export 2 s with the backend's memory flat; the
// backend's memory under 500 MB after every route here. "server_cpu_ms" is the backend's
// own processor time per answer, "rss_mb" its resident memory after the last one.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend_process.h"
#include "backend_usage.h"
#include "busy_shop_records.h"
#include "run_time_benchmarks.h"
#include "smoke_size.h"

namespace {

const int kRecords = shopRecords();

struct Shop {
  BackendProcess backend;
  std::string token = backend.createToken("bench-owner", "bench-shop", "owner").toStdString();
  std::set<std::string> written;

  // Writes the records of `collections` it does not hold yet, so that a run of a few
  // benchmarks (--benchmark_filter) writes only what they read; whether all were written.
  bool holds(const std::vector<std::string>& collections) {
    for (const std::string& collection : collections) {
      if (!written.contains(collection) &&
          !busy_shop_records::write(backend.databasePath(), "bench-shop", collection)) {
        return false;
      }
      written.insert(collection);
    }
    return true;
  }
};

Shop& shop() {
  static const std::unique_ptr<Shop> shop = std::make_unique<Shop>();
  return *shop;
}

void ask(benchmark::State& state, const std::string& path, const std::vector<std::string>& collections) {
  Shop& fixture = shop();
  if (!fixture.holds(collections)) {
    state.SkipWithError("the shop could not be written");
    return;
  }
  backend_usage::askTimed(state, fixture.backend, fixture.token,
                          path + (path.find('?') == std::string::npos ? "?" : "&") + "user_id=bench-shop");
}

// The page of a list whose 20 rows are the last (or nearly) of `matches`.
std::string lastPageOf(int matches, int limit) { return std::to_string(std::max(1, (matches + limit - 1) / limit)); }

}  // namespace

void registerBenchmarks() {
  // A route reads the collection at its path, unless it names the ones it reads.
  const auto add = [](const std::string& name, const std::string& path, std::vector<std::string> collections = {}) {
    if (collections.empty()) {
      collections.push_back(path.substr(0, path.find('?')));
    }
    benchmark::RegisterBenchmark(name.c_str(),
                                 [path, collections](benchmark::State& state) { ask(state, path, collections); })
        ->Unit(benchmark::kMillisecond);
  };
  add("orders, newest first, first page", "/api/prescriptions?limit=20&sortBy=created_at&sortDir=DESC");
  add("orders, searched by phone digits",
      "/api/prescriptions?limit=20&sortBy=created_at&sortDir=DESC&q=" + busy_shop_records::phone(kRecords / 3).substr(4));
  add("orders, searched by a name, last page",
      "/api/prescriptions?limit=20&sortBy=name&sortDir=ASC&q=aurum&page=" + lastPageOf(kRecords / 6, 20));
  add("register, filtered by status, page 20",
      "/api/register?limit=50&sortBy=created_at&sortDir=DESC&status=pending&page=20",
      {"/api/prescriptions", "/api/repairing"});
  for (const std::string sortBy : {"created_at", "name", "status", "balance"}) {
    add("repairs, by " + sortBy + ", last page",
        "/api/repairing?limit=50&sortDir=DESC&sortBy=" + sortBy + "&page=" + lastPageOf(kRecords, 50));
  }
  add("repair statistics", "/api/repairing/stats", {"/api/repairing"});
  const std::array<std::pair<const char*, const char*>, 4> inventory{{{"frames", "/api/inventory/frames?sortBy=selling_price"},
                                                                      {"lenses", "/api/inventory/lens?sortBy=sph"},
                                                                      {"contact lenses", "/api/inventory/contact-lenses?sortBy=sph"},
                                                                      {"products", "/api/inventory/products?sortBy=created_at"}}};
  for (const auto& [name, path] : inventory) {
    add(std::string(name) + ", searched and sorted, last page",
        std::string(path) + "&sortDir=desc&limit=100&q=lum&page=" + lastPageOf(kRecords / 6, 100));
  }
  add("frames, the whole list with no limit", "/api/inventory/frames");
  add("lenses, the whole list with no limit", "/api/inventory/lens");
  // What the order form asks instead: the first page of each, a typed search, the lines of
  // the eye's powers and a stored order's own frame.
  add("order form, the first frames", "/api/inventory/frames?page=1&limit=10");
  add("order form, the first lens lines", "/api/inventory/lens?page=1&limit=50");
  add("order form, a typed frame search", "/api/inventory/frames?q=m-4999&page=1&limit=50");
  add("order form, the lens lines of the eye's powers",
      "/api/inventory/lens?page=1&limit=50&sph=-3.25&cyl=-0.5");
  add("order form, a stored order's frame", "/api/inventory/frames/frame-" + std::to_string(kRecords / 2),
      {"/api/inventory/frames"});
  add("sales totals for the dashboard", "/api/sales/totals", {"/api/sales", "/api/prescriptions"});
  // The export as the register asks it, a page of 1,000 at a time (its last page here),
  // before the one page of every match that it asked before.
  add("sales export, its last page of 1000", "/api/sales?type=all&limit=1000&page=" + lastPageOf(kRecords, 1000));
  add("sales export, every match on one page", "/api/sales?type=all&page=1&limit=1000000");
}
