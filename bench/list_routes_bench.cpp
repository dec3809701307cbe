// How fast the local backend answers each list route's page at 50,000 records of the
// kind: sorted, searched and sorted, a page in the middle and the last page (the register's
// view of orders and repairs by each of its sort keys too), each asked right after a write
// in the same shop. The goal is under 50 ms each, with the backend's resident memory
// ("rss_mb") under 500 MB.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend_documents.h"
#include "backend_usage.h"
#include "backend_process.h"
#include "run_time_benchmarks.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

// A multiple of six pages in the smoke run too, so that every asked page is a full one.
const int kRecords = smokeSize(50000, 1200);
constexpr int kPageSize = 100;
const char* const kBrands[] = {"Lumen", "Corta", "Vista", "Nordic Eye", "Aurum", "عدسة"};

// One list route: its records, how a page of it is sorted and searched, and the write
// made before each ask.
struct Kind {
  std::string path;
  std::function<Json(int)> record;
  std::string sortBy;
  std::string search;
  std::string writePath;
  std::string writeIdKey;
  // The collections the records are kept in, an equal share in each; the route's own by default.
  std::vector<std::string> stored = {};
  // Further sort keys the route takes, each asked both ways at its first, middle and last
  // page, and searched at its last.
  std::vector<std::string> otherSorts = {};
};

const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> all{
      {"frames",
       {"/api/inventory/frames",
        [](int i) {
          return Json{{"id", "frame-" + std::to_string(i)}, {"brand", kBrands[i % 6]},
                      {"model_number", "M-" + std::to_string(i)}, {"barcode", std::to_string(4000000 + i)},
                      {"color", i % 3 ? "Black" : "Gold"}, {"frame_type", i % 2 ? "Full Rim" : "Rimless"},
                      {"selling_price", 60.0 + (i * 7) % 500}, {"stock_quantity", i % 17}};
        },
        "selling_price", "lum", "/api/inventory/frames/adjust-stock", "frameId"}},
      {"lenses",
       {"/api/inventory/lens",
        [](int i) {
          return Json{{"id", "lens-" + std::to_string(i)}, {"brand", kBrands[i % 6]},
                      {"type", i % 2 ? "Single Vision" : "Blue Cut"}, {"barcode", std::to_string(5000000 + i)},
                      {"sph", (i % 2 ? "-" : "+") + std::to_string(i % 20) + ".25"}, {"cyl", "-0.50"},
                      {"quantity", i % 30}, {"price", 40 + i % 90}};
        },
        "sph", "vista", "/api/inventory/lens/adjust-stock", "lensId"}},
      {"contact lenses",
       {"/api/inventory/contact-lenses",
        [](int i) {
          return Json{{"id", "cl-" + std::to_string(i)}, {"brand", kBrands[i % 6]}, {"lens_type", "Monthly"},
                      {"barcode", std::to_string(6000000 + i)}, {"sph", "-" + std::to_string(i % 10) + ".00"},
                      {"base_curve", "8.6"}, {"quantity", i % 30}, {"price", 20 + i % 40}};
        },
        "sph", "corta", "/api/inventory/contact-lenses/adjust-stock", "contactLensId"}},
      {"products",
       {"/api/inventory/products",
        [](int i) {
          return Json{{"id", "product-" + std::to_string(i)}, {"name", "Cloth " + std::to_string(i)},
                      {"brand", kBrands[i % 6]}, {"barcode", std::to_string(7000000 + i)},
                      {"category", "Accessories"}, {"quantity", i % 30}, {"price", 5 + i % 20}};
        },
        "created_at", "aurum", "/api/inventory/products/adjust-stock", "productId"}},
      // The register's view of orders and repairs together, paged by the backend.
      {"register, orders and repairs",
       {"/api/register",
        [](int i) {
          return Json{{"name", std::string("Customer ") + kBrands[i % 6]}, {"serial", "R-" + std::to_string(i)},
                      {"contact_number", "0300" + std::to_string(1000000 + i)},
                      {"whatsapp_number", "92300" + std::to_string(1000000 + (i * 7919) % 50000)},
                      {"status", i % 3 ? "pending" : "Delivered"}, {"subtotal", 100}, {"tax_rate", 0},
                      {"tax_amount", 0}, {"total_amount", 100}, {"discount", 0}, {"advance_amount", 100 - i % 5 * 25},
                      {"balance", i % 5 * 25}};
        },
        "created_at", "aurum", "/api/prescriptions", "name", {"/api/prescriptions", "/api/repairing"},
        {"name", "whatsapp_number", "serial", "balance", "status"}}},
  };
  return all;
}

// A backend with one shop holding the kind's records, started once per kind.
struct Shop {
  BackendProcess backend;
  std::string token;
  bool filled = false;
};

Shop& shopOf(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Shop>> shops;
  auto& shop = shops[name];
  if (!shop) {
    shop = std::make_unique<Shop>();
    shop->token = shop->backend
                      .createToken(QStringLiteral("bench-owner"), QStringLiteral("bench-shop"), QStringLiteral("owner"))
                      .toStdString();
    const Kind& kind = kinds().at(name);
    const std::vector<std::string> collections = kind.stored.empty() ? std::vector{kind.path} : kind.stored;
    const int share = kRecords / int(collections.size());
    shop->filled = true;
    for (std::size_t c = 0; c < collections.size(); ++c) {
      // Stamped as the server stamps every document it stores.
      shop->filled = shop->filled && BackendDocuments::write(shop->backend.databasePath(), "bench-shop", collections[c],
                                                             share, [&](int i) {
                                                               Json record = kind.record(int(c) * share + i);
                                                               record["createdAt"] = "2026-01-01T00:00:" +
                                                                                     std::to_string(10 + i % 50) + ".000Z";
                                                               return record;
                                                             });
    }
  }
  return *shop;
}

void askPage(benchmark::State& state, const std::string& name, const std::string& query) {
  Shop& shop = shopOf(name);
  if (!shop.filled) {
    state.SkipWithError("the records could not be written");
    return;
  }
  const Kind& kind = kinds().at(name);
  httplib::Client client(shop.backend.baseUrl().host().toStdString(), shop.backend.baseUrl().port());
  const httplib::Headers headers{{"Authorization", "Bearer " + shop.token}};
  const std::string page = kind.path + "?user_id=bench-shop&limit=" + std::to_string(kPageSize) + query;
  for (auto _ : state) {
    state.PauseTiming();
    const Json write{{kind.writeIdKey, "1"}, {"delta", 1}};
    const httplib::Result written = client.Post(kind.writePath, headers, write.dump(), "application/json");
    if (!written || written->status >= 300) {
      state.SkipWithError("the write before the page was refused");
      return;
    }
    state.ResumeTiming();
    const httplib::Result reply = client.Get(page, headers);
    if (!reply || reply->status != 200) {
      state.SkipWithError(reply ? ("the page was answered " + std::to_string(reply->status) + ": " + reply->body).c_str()
                                : "the page was not answered");
      return;
    }
    benchmark::DoNotOptimize(reply->body.size());
  }
  state.counters["rss_mb"] = backend_usage::residentMegabytes(shop.backend.databasePath());
}

}  // namespace

void registerBenchmarks() {
  const std::string middlePage = "&page=" + std::to_string(kRecords / kPageSize / 2);
  const std::string lastPage = "&page=" + std::to_string(kRecords / kPageSize);
  for (const auto& [name, kind] : kinds()) {
    const std::string sorted = kind.sortBy.empty() ? std::string() : "&sortBy=" + kind.sortBy + "&sortDir=desc";
    const std::string searched = "&q=" + kind.search;
    std::map<std::string, std::string> cases{
        {"sorted, first page", sorted + "&page=1"},
        {"sorted, middle page", sorted + middlePage},
        {"sorted, last page", sorted + lastPage},
        {"searched and sorted, middle page", sorted + searched + "&page=" + std::to_string(kRecords / 6 / kPageSize / 2)},
        {"searched and sorted, last page", sorted + searched + "&page=" + std::to_string(kRecords / 6 / kPageSize)},
    };
    for (const std::string& sortBy : kind.otherSorts) {
      for (const std::string direction : {"asc", "desc"}) {
        const std::string by = "by " + sortBy + " " + direction;
        const std::string order = "&sortBy=" + sortBy + "&sortDir=" + direction;
        cases[by + ", first page"] = order + "&page=1";
        cases[by + ", middle page"] = order + middlePage;
        cases[by + ", last page"] = order + lastPage;
        cases[by + ", searched, last page"] = order + searched + "&page=" + std::to_string(kRecords / 6 / kPageSize);
      }
    }
    for (const auto& [label, query] : cases) {
      benchmark::RegisterBenchmark((name + ": " + label).c_str(),
                                   [name, query](benchmark::State& state) { askPage(state, name, query); })
          ->Unit(benchmark::kMillisecond);
    }
  }
}
