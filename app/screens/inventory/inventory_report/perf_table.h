#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "screens/inventory/inventory_report/perf_column.h"
#include "services/stock/perf_row.h"

// The rows of a loaded report that the table shows: those of the chosen category whose
// name or translated category holds the search, in the chosen order. Each row's
// lower-case name and each column's order are worked out once per report, when first
// needed, and kept, so that a keystroke over tens of thousands of rows only filters and
// sorts integers.
class PerfTable {
 public:
  struct Query {
    QString category = QStringLiteral("all");  // a category key, or "all"
    QString search{};
    PerfColumn sortColumn = PerfColumn::Value;
    bool ascending = false;
  };

  PerfTable() = default;
  explicit PerfTable(const std::vector<PerfRow>* rows);

  // The positions in the report of the rows shown, in order. Rows that compare equal
  // keep the report's order.
  std::vector<int> rows(const Query& query);

  // The translated category names changed with the language.
  void forgetLabels() { ranks_[int(PerfColumn::Category)].reset(); }

  // The direction a first tap on a heading sorts by: A to Z for names and categories,
  // the largest first for figures.
  static bool ascendsFirst(PerfColumn column);

 private:
  const std::vector<int>& ranks(PerfColumn column);
  std::vector<int> rankBy(PerfColumn column);
  const QStringList& lowerNames();

  const std::vector<PerfRow>* rows_ = nullptr;
  std::optional<QStringList> lowerNames_;
  // By column: each row's place when sorted ascending; rows that compare equal share one.
  std::array<std::optional<std::vector<int>>, kPerfColumnCount> ranks_;
};
