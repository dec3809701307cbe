// The product performance report of a shop that sold 50,000 items in a year, on the
// client: reading the backend's answer and building the table's first page (under
// 300 ms), one search keystroke that filters, sorts and pages every row (under 50 ms),
// and the CSV of every row (under 1 s). The read is also taken apart: the records from
// the answer's text (the service's part) and the report's first page from the records
// (the screen model's).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "platform/local_zone.h"
#include "screens/inventory/inventory_report/perf_csv.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "services/export/csv_writer.h"
#include "services/http/api_service.h"
#include "services/stock/stock_performance.h"
#include "services/stock/stock_performance_reader.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const char* const kCategories[] = {"frames", "lenses", "contact_lenses", "products"};

// The answer's text, shaped as the backend sends it.
const std::string& answer() {
  static const std::string text = [] {
    const int rows = smokeSize(50000, 500);
    Json list = Json::array();
    for (int i = 0; i < rows; ++i) {
      const double value = 1000 + (i * 7919) % 90000 / 100.0;
      const bool costed = i % 5 != 0;
      list.push_back({{"category", kCategories[i % 4]},
                      {"name", "Item " + std::to_string((i * 104729) % 1000003) + " Classic"},
                      {"linked", i % 3 != 0},
                      {"units", 1 + i % 17},
                      {"value", value},
                      {"cost", costed ? Json(value * 0.55) : Json(nullptr)},
                      {"profit", costed ? Json(value * 0.45) : Json(nullptr)},
                      {"margin_pct", costed ? Json(45.0) : Json(nullptr)},
                      {"in_stock", i % 11 - 2},
                      {"last_sold", "2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + "T10:15:00"}});
    }
    Json trend = Json::array();
    for (int month = 1; month <= 12; ++month) {
      trend.push_back({{"bucket", "2026-" + std::string(month < 10 ? "0" : "") + std::to_string(month)},
                       {"value", 100000.0 + month},
                       {"profit", 40000.0},
                       {"units", 900}});
    }
    return Json{{"rows", list},
                {"totals", {{"units", rows * 9}, {"value", rows * 1450.0}, {"items", rows}}},
                {"by_category", Json::object()},
                {"trend", trend}}
        .dump();
  }();
  return text;
}

StockPerformance readAnswer() {
  StockPerformanceReader reader;
  reader.read(QByteArrayView(answer().data(), qsizetype(answer().size())));
  return reader.take();
}

void BM_ReadAnswerAndFirstPage(benchmark::State& state) {
  ApiService api;
  answer();  // made once, before the clock runs
  for (auto _ : state) {
    ProductPerformanceModel model(api, QStringLiteral("All Categories"));
    model.showReport(readAnswer());
    benchmark::DoNotOptimize(model.visibleRows());
  }
}
BENCHMARK(BM_ReadAnswerAndFirstPage)->Unit(benchmark::kMillisecond);

void BM_RecordsFromText(benchmark::State& state) {
  answer();
  for (auto _ : state) {
    benchmark::DoNotOptimize(readAnswer());
  }
}
BENCHMARK(BM_RecordsFromText)->Unit(benchmark::kMillisecond);

void BM_FirstPageFromRecords(benchmark::State& state) {
  ApiService api;
  const StockPerformance report = readAnswer();
  for (auto _ : state) {
    ProductPerformanceModel model(api, QStringLiteral("All Categories"));
    model.showReport(report);
    benchmark::DoNotOptimize(model.visibleRows());
  }
}
BENCHMARK(BM_FirstPageFromRecords)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
  ApiService api;
  ProductPerformanceModel model(api, QStringLiteral("All Categories"));
  model.showReport(readAnswer());
  model.tapHeading(PerfColumn::Name);
  model.setSearch(QStringLiteral("item 1"));
  bool longer = false;
  for (auto _ : state) {
    // Typing and taking back one letter: each a whole filter, sort and page.
    model.setSearch(longer ? QStringLiteral("item 1") : QStringLiteral("item 12"));
    longer = !longer;
    benchmark::DoNotOptimize(model.visibleRows());
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_CsvOfEveryRow(benchmark::State& state) {
  ApiService api;
  ProductPerformanceModel model(api, QStringLiteral("All Categories"));
  model.showReport(readAnswer());
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("stock_performance.csv"));
  for (auto _ : state) {
    const ExportResult written =
        CsvWriter::save(path, PerfCsv::table(model.data()->rows, model.rows()), PerfCsv::numberColumns());
    if (!written.isWritten()) {
      state.SkipWithError("the CSV was not written");
    }
  }
}
BENCHMARK(BM_CsvOfEveryRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // As the program starts: the zone read once, not at every local time a row carries.
  LocalZone::readOncePerRun();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
