// How the local backend's lists, searches, counts and exports grow with the shop: one shop
// of 50,000 records of each kind (frames, lenses, contact lenses, products, orders, repairs
// and sales of two lines), each row of the measure asked of it; each kind is written when a
// benchmark first reads it. ZZ_BENCH_RECORDS=200000 asks the same at 200,000 by hand. The goal is 50 ms of server time each at 50,000 and at
// most twice that at 200,000; the sales export 2 s with the backend's memory flat; the
// backend's memory under 500 MB after every route here. "server_cpu_ms" is the backend's
// own processor time per answer, "rss_mb" its resident memory after the last one.
#include <benchmark/benchmark.h>

#include <QDateTime>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend_documents.h"
#include "backend_process.h"
#include "backend_usage.h"
#include "run_time_benchmarks.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const int kRecords = shopRecords();
const std::array<const char*, 6> kBrands{"Lumen", "Corta", "Vista", "Nordic Eye", "Aurum", "عدسة"};
const std::array<const char*, 6> kStatuses{"pending", "Delivered", "ready for pickup", "completed", "canceled",
                                           "In Progress"};
// Five years of records, the last of them made today.
constexpr qint64 kSpanSeconds = 5LL * 365 * 86400;

std::string madeAt(int i) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const qint64 when = now - kSpanSeconds + kSpanSeconds * (i + 1) / kRecords;
  return QDateTime::fromSecsSinceEpoch(when, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// A phone number of seven digits after the area, each record its own.
std::string phone(int i) { return "0300" + std::to_string(1000000 + (i * 7919) % 8999999); }

Json withMadeAt(Json record, int i) {
  record["createdAt"] = madeAt(i);
  return record;
}

Json frame(int i) {
  return withMadeAt({{"id", "frame-" + std::to_string(i)}, {"brand", kBrands[i % 6]},
                     {"model_number", "M-" + std::to_string(i)}, {"barcode", std::to_string(4000000 + i)},
                     {"color", i % 3 ? "Black" : "Gold"}, {"frame_type", i % 2 ? "Full Rim" : "Rimless"},
                     {"selling_price", 60.0 + (i * 7) % 500}, {"purchase_price", 20 + i % 30},
                     {"stock_quantity", i % 17}},
                    i);
}

Json lens(int i) {
  return withMadeAt({{"id", "lens-" + std::to_string(i)}, {"brand", kBrands[i % 6]},
                     {"type", i % 2 ? "Single Vision" : "Blue Cut"}, {"barcode", std::to_string(5000000 + i)},
                     {"sph", (i % 2 ? "-" : "+") + std::to_string(i % 20) + ".25"}, {"cyl", "-0.50"},
                     {"quantity", i % 30}, {"price", 40 + i % 90}, {"purchase_price", 10 + i % 20}},
                    i);
}

Json contactLens(int i) {
  return withMadeAt({{"id", "cl-" + std::to_string(i)}, {"brand", kBrands[i % 6]}, {"lens_type", "Monthly"},
                     {"barcode", std::to_string(6000000 + i)}, {"sph", "-" + std::to_string(i % 10) + ".00"},
                     {"base_curve", "8.6"}, {"quantity", i % 30}, {"price", 20 + i % 40}},
                    i);
}

Json product(int i) {
  return withMadeAt({{"id", "product-" + std::to_string(i)}, {"name", "Cloth " + std::to_string(i)},
                     {"brand", kBrands[i % 6]}, {"barcode", std::to_string(7000000 + i)}, {"category", "Accessories"},
                     {"quantity", i % 30}, {"price", 5 + i % 20}, {"purchase_price", 2 + i % 3}},
                    i);
}

Json order(int i) {
  Json eyes = Json::object();
  for (const char* field : {"RIGHT EYE SPH", "RIGHT EYE CYL", "LEFT EYE SPH", "LEFT EYE CYL"}) {
    eyes[field] = "-" + std::to_string(i % 6) + ".25";
  }
  return withMadeAt({{"name", std::string("Customer ") + kBrands[i % 6] + " " + std::to_string(i)},
                     {"serial", "ORD-" + std::to_string(100000 + i)}, {"contact_number", phone(i)},
                     {"whatsapp_number", "92" + phone(i).substr(1)}, {"gender", i % 2 ? "Female" : "Male"},
                     {"dob", "19" + std::to_string(50 + i % 50) + "-04-12"}, {"status", kStatuses[i % 6]},
                     {"frame_details", "Lumen M-" + std::to_string(i % 900)}, {"lens_details", "Blue cut 1.56"},
                     {"total_amount", 100 + i % 400}, {"advance_amount", 100}, {"balance", i % 5 * 25},
                     {"due_date", madeAt(i).substr(0, 10) + "T18:00:00"}, {"eye_data", eyes}},
                    i);
}

Json repair(int i) {
  return withMadeAt({{"name", std::string("Owner ") + kBrands[i % 6] + " " + std::to_string(i)},
                     {"serial", "REP-" + std::to_string(100000 + i)}, {"contact_number", phone(i + 7)},
                     {"status", kStatuses[i % 6]}, {"item", "Frame hinge"}, {"total_amount", 10 + i % 40},
                     {"advance_amount", 5}, {"balance", i % 3 * 5}},
                    i);
}

Json sale(int i) {
  const Json lines = Json::array(
      {{{"id", "frame-" + std::to_string(i % kRecords)}, {"inventory_type", "frame"}, {"amount", 80}, {"quantity", 1}},
       {{"id", "lens-" + std::to_string(i % kRecords)}, {"inventory_type", "lens"}, {"amount", 40}, {"quantity", 2}}});
  const std::string date = madeAt(i);
  return {{"name", "Walk-in " + std::to_string(i)}, {"contact_number", phone(i)}, {"type", "product"},
          {"amount", 160}, {"payment_method", i % 4 ? "Cash" : "Card"}, {"date", date.substr(0, 19)},
          {"products_json", lines.dump()}, {"createdAt", date}};
}

struct Shop {
  BackendProcess backend;
  std::string token = backend.createToken("bench-owner", "bench-shop", "owner").toStdString();
  std::set<std::string> written;

  // Writes the records of `collections` it does not hold yet, so that a run of a few
  // benchmarks (--benchmark_filter) writes only what they read; whether all were written.
  bool holds(const std::vector<std::string>& collections) {
    static const std::map<std::string, Json (*)(int)> kinds{{"/api/inventory/frames", frame},
                                                            {"/api/inventory/lens", lens},
                                                            {"/api/inventory/contact-lenses", contactLens},
                                                            {"/api/inventory/products", product},
                                                            {"/api/prescriptions", order},
                                                            {"/api/repairing", repair},
                                                            {"/api/sales", sale}};
    for (const std::string& collection : collections) {
      if (!written.contains(collection) &&
          !BackendDocuments::write(backend.databasePath(), "bench-shop", collection, kRecords, kinds.at(collection))) {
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
      "/api/prescriptions?limit=20&sortBy=created_at&sortDir=DESC&q=" + phone(kRecords / 3).substr(4));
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
