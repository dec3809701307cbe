// How fast the local backend answers the supplier screens with 10,000 suppliers, one of
// them holding 100,000 ledger entries: a searched page of the register and a filtered page
// of that ledger with its total (goal: under 50 ms each), the order form's list of 1,000
// suppliers (under 200 ms), and an entry posted to the large ledger and to an empty one,
// which take the same time: the balance is kept, never summed again.
#include <benchmark/benchmark.h>

#include <QDate>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>

#include "backend_process.h"
#include "database.h"
#include "database_transaction.h"
#include "smoke_size.h"
#include "utc_timestamp.h"
#include "vendor_store.h"

namespace {

using Json = nlohmann::ordered_json;

const int kVendors = smokeSize(10000, 200);
const int kEntries = smokeSize(100000, 2000);
const char* const kNames[] = {"Lumen", "Corta", "Vista", "Nordic Eye", "Aurum", "عدسة"};
const char* const kCities[] = {"Riyadh", "Jeddah", "Springfield", "Izmir"};

// One backend for every case: its shop, the supplier with the long ledger and one without.
struct Shop {
  BackendProcess backend;
  std::string token;
  std::string busyVendor;
  std::string quietVendor;
};

Shop& shop() {
  static const std::unique_ptr<Shop> shop = [] {
    auto made = std::make_unique<Shop>();
    made->token = made->backend
                      .createToken(QStringLiteral("bench-owner"), QStringLiteral("bench-shop"), QStringLiteral("owner"))
                      .toStdString();
    shop_backend::Database database(made->backend.databasePath().toStdString());
    shop_backend::VendorStore store(database);
    shop_backend::DatabaseTransaction transaction(database);
    std::int64_t first = 0;
    for (int i = 0; i < kVendors; ++i) {
      const auto vendor = store.create({.tenantId = "bench-shop",
                                        .name = std::string(kNames[i % 6]) + " Supply " + std::to_string(i),
                                        .contactNumber = "+9665" + std::to_string(10000000 + i),
                                        .address = std::to_string(i % 90) + " Market Street, " + kCities[i % 4],
                                        .openingBalance = (i % 7) * 1000,
                                        .createdAt = "2026-01-01T00:00:00.000Z"});
      first = i == 0 ? vendor.id : first;
      made->quietVendor = std::to_string(vendor.id);
    }
    // Three years of entries, about one an hour apart to fill them.
    const auto start = std::chrono::system_clock::now() - std::chrono::hours(24 * 365 * 3);
    for (int i = 0; i < kEntries; ++i) {
      const bool bill = i % 3 != 0;
      (void)store.addEntry({.tenantId = "bench-shop", .vendorId = first, .type = bill ? "Purchase" : "Payment",
                            .amount = 500 + (i * 37) % 90000, .trackingId = "TRK-" + std::to_string(10000 + i % 90000),
                            .description = "Lens blanks", .serial = std::nullopt,
                            .date = shop_backend::utcTimestamp(start + std::chrono::minutes(15 * i))});
    }
    transaction.commit();
    made->busyVendor = std::to_string(first);
    return made;
  }();
  return *shop;
}

httplib::Headers headers() {
  return {{"Authorization", "Bearer " + shop().token}};
}

void askPage(benchmark::State& state, const std::string& path) {
  httplib::Client client(shop().backend.baseUrl().host().toStdString(), shop().backend.baseUrl().port());
  for (auto _ : state) {
    const httplib::Result reply = client.Get(path, headers());
    if (!reply || reply->status != 200) {
      state.SkipWithError(reply ? ("answered " + std::to_string(reply->status) + ": " + reply->body).c_str()
                                : "not answered");
      return;
    }
    benchmark::DoNotOptimize(reply->body.size());
  }
}

void BM_SearchedVendorPage(benchmark::State& state) {
  askPage(state, "/api/vendors?user_id=bench-shop&q=nordic&page=3&limit=15");
}

void BM_FilteredLedgerPageWithItsTotal(benchmark::State& state) {
  // The middle of the ledger's bills of one year, each whole day of it counting.
  const QDate year = QDate::currentDate().addYears(-2);
  askPage(state, "/api/vendors/" + shop().busyVendor + "/ledger?page=200&limit=15&type=Purchase&dateFrom=" +
                     year.toString(Qt::ISODate).toStdString() + "&dateTo=" +
                     year.addYears(1).toString(Qt::ISODate).toStdString());
}

void BM_OrderFormVendorList(benchmark::State& state) {
  askPage(state, "/api/vendors?user_id=bench-shop&q=&page=1&limit=1000");
}

void postEntry(benchmark::State& state, const std::string& vendor) {
  httplib::Client client(shop().backend.baseUrl().host().toStdString(), shop().backend.baseUrl().port());
  const std::string entry = Json{{"user_id", "bench-shop"}, {"vendor_id", vendor}, {"transaction_type", "Payment"},
                                 {"amount", 12.5}, {"tracking_id", ""}, {"description", ""}}
                                .dump();
  for (auto _ : state) {
    const httplib::Result reply = client.Post("/api/vendors/ledger", headers(), entry, "application/json");
    if (!reply || reply->status != 201) {
      state.SkipWithError(reply ? ("answered " + std::to_string(reply->status) + ": " + reply->body).c_str()
                                : "not answered");
      return;
    }
  }
}

void BM_EntryPostedToTheLargeLedger(benchmark::State& state) {
  postEntry(state, shop().busyVendor);
}

void BM_EntryPostedToAnEmptyLedger(benchmark::State& state) {
  postEntry(state, shop().quietVendor);
}

BENCHMARK(BM_SearchedVendorPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredLedgerPageWithItsTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderFormVendorList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryPostedToTheLargeLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntryPostedToAnEmptyLedger)->Unit(benchmark::kMillisecond);

}  // namespace
