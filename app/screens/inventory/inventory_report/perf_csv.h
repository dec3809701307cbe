#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "services/stock/perf_row.h"

// The performance table as a spreadsheet reads it: a heading line, then one line per row
// with plain figures (units "3.0", money "234.50", margin "12.5", dates "2025-03-07") and
// an empty field where a figure is missing.
class PerfCsv {
 public:
  // The heading and the rows at `shown` (positions in `rows`), in that order.
  static QList<QStringList> table(const std::vector<PerfRow>& rows, const std::vector<int>& shown);
  // The columns that hold numbers, for the writer.
  static QSet<int> numberColumns();
  // "stock_performance_20250307.csv".
  static QString fileName(const QDate& today);
};
