// How long a workbook of 10,000 records of 20 columns takes to write, from the chosen
// folder to the file in place. The goal is under 2 s.
#include <benchmark/benchmark.h>

#include <utility>

#include <QTemporaryDir>

#include "chosen_file_dialogs.h"
#include "services/export/excel_exporter.h"

namespace {

// Customer-register-like records: texts, amounts, counts, flags and a Firestore date.
QList<ExcelRow> records() {
  QList<ExcelRow> rows;
  rows.reserve(10'000);
  for (int index = 0; index < 10'000; ++index) {
    nlohmann::ordered_json record;
    for (int column = 0; column < 5; ++column) {
      record["name_" + std::to_string(column)] = "Customer " + std::to_string(index * 7 + column);
      record["amount_" + std::to_string(column)] = index * 12.5 + column;
      record["count_" + std::to_string(column)] = index + column;
    }
    record["paid"] = index % 2 == 0;
    record["phone"] = "0300" + std::to_string(1'000'000 + index);
    record["notes"] = nullptr;
    record["created_at"] = {{"_seconds", 1'700'000'000 + index}, {"_nanoseconds", 0}};
    rows.append(ExcelRow(record));
  }
  return rows;
}

void tenThousandRows(benchmark::State& state) {
  const QList<ExcelRow> rows = records();
  const QTemporaryDir folder;
  ChosenFileDialogs dialogs;
  dialogs.folder = folder.path();
  for (auto _ : state) {
    const ExportResult result = ExcelExporter::exportTableToExcel(rows, QStringLiteral("customers"), dialogs);
    if (!result.isWritten()) {
      state.SkipWithError("the workbook was not written");
      return;
    }
  }
}
BENCHMARK(tenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
