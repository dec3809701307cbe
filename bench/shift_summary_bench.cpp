// How long the till takes to fold a long shift's ledger into its totals: 5,000 rows of
// every kind, as the local store reads them for the totals. The banner does it on every reload, the close
// modal once more at the close, so it must stay under 2 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "services/pos/shift_math.h"

namespace {

constexpr int kRows = 5000;

// A busy day: mostly sales by six people, some voids and returns, the cash movements, with
// the columns the local store reads for the totals.
std::vector<LedgerTotalsRow> busyShift() {
  const std::array<const char*, 10> kinds{"sale",   "sale",    "sale", "sale",    "advance",
                                          "balance", "return", "void", "pay_out", "expense"};
  std::vector<LedgerTotalsRow> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const std::string kind = i == 0 ? "shift_open" : kinds[i % kinds.size()];
    const bool out = kind == "return" || kind == "void" || kind == "pay_out" || kind == "expense";
    const qint64 amount = (out ? -1 : 1) * (1000 + (i * 37) % 9000);
    const bool byCard = i % 3 == 0 && kind != "pay_out" && kind != "expense";
    // Account ids as the sign-in service makes them: 28 characters.
    const std::string actor = "k3Jd8sPq0ZxW2mNvB7yT5uLc9Ae" + std::to_string(i % 6);
    rows.push_back({.kind = kind,
                    .actorId = actor,
                    .actorName = "Staff " + std::to_string(i % 6),
                    .gross = kind == "sale" ? amount + 100 : 0,
                    .discount = kind == "sale" ? 100 : 0,
                    .net = out && !byCard && kind != "return" && kind != "void" ? 0 : amount,
                    .cash = byCard ? 0 : amount,
                    .card = byCard ? amount : 0});
  }
  return rows;
}

void BM_SummarizeABusyShift(benchmark::State& state) {
  const std::vector<LedgerTotalsRow> rows = busyShift();
  for (auto _ : state) {
    ShiftSummary summary = ShiftMath::summarize(50000, rows);
    benchmark::DoNotOptimize(summary);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SummarizeABusyShift)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
