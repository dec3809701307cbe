// The customer register's page work on the client: a 100-row page of orders with eye
// data read into rows (must stay under 5 ms), and the combined view's merge of both
// kinds at page index 19 with 50 rows a page, 1,000 rows of each kind (under 30 ms).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/register_merge.h"

namespace {

using Json = nlohmann::ordered_json;

// A page as the backend answers it, newest first, with its eye data as JSON text.
Json page(int rows, const char* serialPrefix, int newestDay) {
  const Json eyeData{{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "-0.50"}, {"RIGHT EYE AXIS", "180"},
                     {"RIGHT EYE VA", "6/6"},    {"LEFT EYE SPH", "-1.00"},  {"LEFT EYE CYL", "-0.25"},
                     {"LEFT EYE AXIS", "170"},   {"LEFT EYE VA", "6/6"},     {"ADD SPH", "+1.50 (Right)"},
                     {"ADD CYL", "+1.50 (Left)"}, {"IPD SPH", "63"}};
  Json data = Json::array();
  for (int i = 0; i < rows; ++i) {
    const int minutes = newestDay * 1440 - i * 37;
    char created[32];
    std::snprintf(created, sizeof created, "2026-%02d-%02d %02d:%02d:00", 1 + minutes / 43200 % 12,
                  1 + minutes / 1440 % 28, minutes / 60 % 24, minutes % 60);
    data.push_back({{"id", std::to_string(10000 + i)},
                    {"name", "Customer " + std::to_string(i)},
                    {"contact_number", "0300 " + std::to_string(1000000 + i)},
                    {"whatsapp_number", "92300" + std::to_string(1000000 + i)},
                    {"serial", serialPrefix + std::to_string(5000 - i)},
                    {"status", i % 3 == 0 ? "Delivered" : "pending"},
                    {"age", std::to_string(20 + i % 50)},
                    {"total_amount", 180},
                    {"discount", 170},
                    {"advance_amount", 50},
                    {"balance", "120.50"},
                    {"created_at", created},
                    {"fulfillment_mode", "Delivery"},
                    {"eye_data", eyeData.dump()}});
  }
  return Json{{"success", true}, {"data", data}, {"total", rows}};
}

void BM_ReadAPageOfOrders(benchmark::State& state) {
  const Json body = page(100, "ORD-", 300);
  for (auto _ : state) {
    const RecordRead<CustomerPage> read = CustomerService::readPage(body, QStringLiteral("prescriptions"));
    benchmark::DoNotOptimize(read.ok());
  }
}
BENCHMARK(BM_ReadAPageOfOrders)->Unit(benchmark::kMillisecond);

void BM_MergeBothKindsAtPage20(benchmark::State& state) {
  constexpr int kPageIndex = 19;
  constexpr int kPageSize = 50;
  const std::vector<CustomerItem> orders =
      CustomerService::readPage(page(1000, "ORD-", 300), QStringLiteral("prescriptions")).value().items;
  const std::vector<CustomerItem> repairs =
      CustomerService::readPage(page(1000, "R-", 299), QStringLiteral("repairing")).value().items;
  for (auto _ : state) {
    const std::vector<CustomerItem> merged =
        RegisterMerge::merge(orders, repairs, QStringLiteral("date"), false);
    const std::vector<CustomerItem> shown(merged.begin() + kPageIndex * kPageSize,
                                          merged.begin() + (kPageIndex + 1) * kPageSize);
    benchmark::DoNotOptimize(shown.data());
  }
}
BENCHMARK(BM_MergeBothKindsAtPage20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
