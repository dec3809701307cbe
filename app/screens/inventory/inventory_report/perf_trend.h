#pragma once

#include <vector>

#include "screens/inventory/inventory_report/perf_period.h"
#include "services/stock/perf_trend_point.h"

// The sales trend as the chart draws it: one bar for every day (or month) of the walk,
// an empty bar where the backend sent none.
class PerfTrend {
 public:
  static constexpr int kMaxBars = 400;

  struct Filled {
    bool daily = true;
    std::vector<PerfTrendPoint> points;
  };

  // Daily when the first dated point is a day ("yyyy-MM-dd"), else monthly ("yyyy-MM").
  // The walk runs from the first to the last dated point, or over the whole range for a
  // daily trend within a range, by calendar dates, at most kMaxBars bars. A later point
  // of the same bucket replaces an earlier one; points outside the walk are dropped, and
  // so is a point whose bucket is no date.
  static Filled filled(const std::vector<PerfTrendPoint>& trend, const PerfRange& range);

  // The date a bucket names (a month by its 1st); invalid when it names none.
  static QDate bucketDate(const QString& bucket);
};
