// How long the import report takes to open with many refused rows: read from the answer,
// laid out and shown, the rows in one list view. The goals: 2,000 rows under 200 ms,
// 10,000 under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/inventory/bulk_import/import_report_dialog.h"
#include "widgets/app_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

void reportOfFailures(benchmark::State& state) {
  Json failures = Json::array();
  for (int i = 0; i < state.range(0); ++i) {
    failures.push_back({{"index", i + 2}, {"identifier", "Brand " + std::to_string(i)},
                        {"reason", "\"selling_price\" must be a number above 0"}});
  }
  const Json answer{{"successCount", 120}, {"failedCount", state.range(0)}, {"failures", failures}};
  QWidget page;
  page.resize(1200, 800);
  page.show();
  for (auto _ : state) {
    QPointer<AppDialog> dialog = ImportReportDialog::open(&page, ImportLook::products(), answer);
    QApplication::processEvents();
    state.PauseTiming();
    dialog->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(reportOfFailures)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
