// How long the till takes to fold a long shift's ledger into its totals: 5,000 rows of
// every kind, as the local store reads them. The banner does it on every reload, the close
// modal once more at the close, so it must stay under 2 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/pos/shift_math.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kRows = 5000;

// A busy day: mostly sales by six people, some voids and returns, the cash movements.
std::vector<Json> busyShift() {
  const std::array<const char*, 10> kinds{"sale",   "sale",    "sale", "sale",    "advance",
                                          "balance", "return", "void", "pay_out", "expense"};
  std::vector<Json> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const std::string kind = i == 0 ? "shift_open" : kinds[i % kinds.size()];
    const bool out = kind == "return" || kind == "void" || kind == "pay_out" || kind == "expense";
    const qint64 amount = (out ? -1 : 1) * (1000 + (i * 37) % 9000);
    const bool byCard = i % 3 == 0 && kind != "pay_out" && kind != "expense";
    const std::string actor = "staff-" + std::to_string(i % 6);
    rows.push_back({{"id", "row-" + std::to_string(i)}, {"tenant_id", "shop-1"}, {"shift_uuid", "shift-1"},
                    {"kind", kind}, {"ref_sale_id", nullptr}, {"serial", "S-" + std::to_string(i)},
                    {"actor_id", actor}, {"actor_name", "Staff " + actor},
                    {"gross", kind == "sale" ? amount + 100 : 0}, {"discount", kind == "sale" ? 100 : 0},
                    {"net", out && !byCard && kind != "return" && kind != "void" ? 0 : amount},
                    {"cash", byCard ? 0 : amount}, {"card", byCard ? amount : 0}, {"bank", 0}, {"wallet", 0},
                    {"other", 0}, {"reason_code", nullptr}, {"note", nullptr}, {"terminal_seq", i + 1},
                    {"created_at", "2026-12-16T10:00:00.000"}, {"endpoint", "http://127.0.0.1:8080/api/sales"},
                    {"method", "POST"}, {"payload_json", "{}"}, {"idempotency_key", "key-" + std::to_string(i)},
                    {"sync_state", "synced"}, {"server_id", nullptr}, {"synced_at", nullptr}});
  }
  return rows;
}

void BM_SummarizeABusyShift(benchmark::State& state) {
  const std::vector<Json> rows = busyShift();
  for (auto _ : state) {
    ShiftSummary summary = ShiftMath::summarize(50000, rows);
    benchmark::DoNotOptimize(summary);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SummarizeABusyShift)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
