// The sales register's two exports of a busy shop's 50,000 records, built in memory as
// "/api/sales" answers them: the account statement PDF (goal: under 15 s, and the
// process under 500 MB at its peak) and the spreadsheet from the records to the file in
// place (goal: under 10 s). The peak is the process's whole resident size, as the
// system counts it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "busy_shop_folder.h"
#include "chosen_file_dialogs.h"
#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "screens/sales/register/sales_exports.h"
#include "services/export/excel_exporter.h"
#include "services/receipts/bank_statement_pdf.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

Json records(int count) {
  static const std::array<const char*, 5> kTypes{"product", "prescription", "repairing", "advance", "expense"};
  Json rows = Json::array();
  for (int index = 0; index < count; ++index) {
    const std::string type = kTypes[static_cast<std::size_t>(index) % kTypes.size()];
    const std::string day = std::to_string(10 + index % 18);
    Json row{{"id", index + 1},
             {"user_id", "shop-1"},
             {"name", type == "expense" ? "Shop Expense" : "Customer " + std::to_string(index)},
             {"contact_number", "0300" + std::to_string(1'000'000 + index)},
             {"serial", "S-" + std::to_string(100'000 + index)},
             {"remarks", type == "expense" ? "Tea and courier" : "ADV_PAID:500 | ADV_DATE:2026-03-01"},
             {"type", type},
             {"amount", std::to_string(500 + index % 9000) + ".50"},
             {"date", "2026-03-" + day + "T10:15:00"},
             {"created_at", "2026-03-" + day + "T05:15:00.000Z"},
             {"products_json", "[]"},
             {"products", Json::array()}};
    if (index % 3 == 0) {
      row["discount"] = 50;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void statementOfFiftyThousand(benchmark::State& state) {
  const Json rows = records(smokeSize(50'000, 200));
  for (auto _ : state) {
    const Result<QByteArray, QString> pdf =
        generateBankStatementPdf(QStringLiteral("Rs"), QDate(2026, 3, 1), rows, QDate(2026, 3, 31));
    if (!pdf) {
      state.SkipWithError(qPrintable(pdf.error()));
      return;
    }
    state.counters["pdf_MB"] = static_cast<double>(pdf->size()) / 1e6;
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(statementOfFiftyThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

void spreadsheetOfFiftyThousand(benchmark::State& state) {
  const Json rows = records(smokeSize(50'000, 200));
  const QTemporaryDir folder;
  ChosenFileDialogs dialogs;
  dialogs.folder = folder.path();
  for (auto _ : state) {
    const ExportResult written =
        ExcelExporter::exportTableToExcel(SalesExports::spreadsheetRows(rows), QStringLiteral("sales"), dialogs);
    if (!written.isWritten()) {
      state.SkipWithError(qPrintable(written.error()));
      return;
    }
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(spreadsheetOfFiftyThousand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The statement reads the shop's name from a settings store of the program's own.
  const BusyShopFolder folder(QStringLiteral("sales_documents_bench"));
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  Localizer::instance().setAssetsPath(QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  Localizer::instance().load(QStringLiteral("en"));
  // Open for the whole session in the application: not the statement's to read.
  SettingsStore::instance();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
