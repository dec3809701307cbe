// How the audit table keeps up with 10,000 loaded rows of the voids and edits tab: one
// keystroke in the search, with a sort in force, filters, sorts and shows its page (the
// frame after it included) in under 50 ms; the CSV of all of them is written in under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "chosen_file_dialogs.h"
#include "core/json_values.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "ui/look.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kRows = 10000;

const Json& voidRows() {
  static const Json rows = [] {
    const QStringList staff{"Kim Lee", "Sam Noor", "Ana Ruiz", "Omar Haddad", "Priya Shah"};
    Json list = Json::array();
    for (int row = 0; row < kRows; ++row) {
      // Scrambled, so a sort has work to do.
      const int key = (row * 7919) % kRows;
      list.push_back({{"id", "evt-" + std::to_string(key)},
                      {"server_received_at", "2026-03-" + std::to_string(1 + key % 28) + "T10:15:00Z"},
                      {"event_type", key % 3 == 0 ? "SALE_EDITED" : "SALE_DELETED"},
                      {"actor_name", staff.at(key % staff.size()).toStdString()},
                      {"serial", "S-" + std::to_string(100000 + key)},
                      {"customer", "Customer " + std::to_string(key % 977)},
                      {"original_total", 1500 + (key % 5003) * 7},
                      {"reason_code", key % 2 == 0 ? "WRONG_ITEM" : "CUSTOMER_CHANGED_MIND"},
                      {"note", "note " + std::to_string(key)}});
    }
    return list;
  }();
  return rows;
}

QList<AuditColumn> voidColumns() {
  const auto money = [](const Json& row) {
    return QStringLiteral("Rs ") + json_values::textForm(json_values::member(row, "original_total"));
  };
  return {{.key = QStringLiteral("server_received_at"), .labelKey = QStringLiteral("date")},
          {.key = QStringLiteral("event_type"),
           .labelKey = QStringLiteral("status"),
           .cell = [](const Json&) { return std::optional(AuditCell{.color = 0xFFDC2626}); }},
          {.key = QStringLiteral("actor_name"), .labelKey = QStringLiteral("pos_col_staff")},
          {.key = QStringLiteral("serial"), .labelKey = QStringLiteral("name")},
          {.key = QStringLiteral("customer"), .labelKey = QStringLiteral("customer")},
          {.key = QStringLiteral("original_total"), .labelKey = QStringLiteral("total"), .numeric = true,
           .format = money},
          {.key = QStringLiteral("reason_code"), .labelKey = QStringLiteral("reason")},
          {.key = QStringLiteral("note"), .labelKey = QStringLiteral("notes")}};
}

// One keystroke: the search grows by a letter or loses one, over a list sorted by amount.
void searchKeystroke(benchmark::State& state) {
  AuditDataTable table(voidColumns(), {});
  table.resize(1280, 800);
  table.setRows(voidRows(), true);
  table.sortBy(5);
  table.show();
  table.grab();
  const QStringList typed{QStringLiteral("ki"), QStringLiteral("kim")};
  int keystroke = 0;
  for (auto _ : state) {
    table.setSearchText(typed.at(keystroke++ % typed.size()));
    benchmark::DoNotOptimize(table.grab());
  }
}
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);

// The CSV of every loaded row, from the button to the file in place.
void csvOfAllRows(benchmark::State& state) {
  QTemporaryDir folder;
  ChosenFileDialogs dialogs;
  dialogs.path = folder.filePath(QStringLiteral("voids_and_edits.csv"));
  AuditDataTable table(voidColumns(), {.exportName = QStringLiteral("voids_and_edits"), .dialogs = &dialogs});
  table.setRows(voidRows(), true);
  table.sortBy(2);
  for (auto _ : state) {
    table.exportCsv();
  }
}
BENCHMARK(csvOfAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  Look::install();
  voidRows();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
