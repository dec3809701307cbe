// How long the import report takes to open with 10,000 refused rows: read from the
// answer, laid out and shown. The goal is under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/inventory/bulk_import/import_report_dialog.h"
#include "widgets/app_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

void reportOfTenThousandFailures(benchmark::State& state) {
  Json failures = Json::array();
  for (int i = 0; i < 10000; ++i) {
    failures.push_back({{"index", i + 2}, {"identifier", "Brand " + std::to_string(i)},
                        {"reason", "\"selling_price\" must be a number above 0"}});
  }
  const Json answer{{"successCount", 120}, {"failedCount", 10000}, {"failures", failures}};
  QWidget page;
  page.resize(1200, 800);
  page.show();
  for (auto _ : state) {
    QPointer<AppDialog> dialog = ImportReportDialog::open(&page, ImportLook::frames(), answer);
    QApplication::processEvents();
    state.PauseTiming();
    dialog->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(reportOfTenThousandFailures)->Unit(benchmark::kMillisecond);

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
