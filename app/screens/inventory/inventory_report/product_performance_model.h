#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/inventory/inventory_report/perf_column.h"
#include "screens/inventory/inventory_report/perf_period.h"
#include "screens/inventory/inventory_report/perf_table.h"
#include "screens/inventory/inventory_report/perf_trend.h"
#include "services/stock/stock_performance.h"

class ApiService;

// The product performance report without its widgets: the period and its range, the
// loaded report, the category, search, order and page of the table. Loads are numbered:
// only the answer of the latest load shows, and the report is loading while that one is
// out, however the earlier ones end. A failed load keeps the report shown and raises the
// failure until the next good one.
class ProductPerformanceModel final : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;

  static inline const QList<int> kPageSizes{25, 50, 100};

  // `categoryLabel` picks the first category ("Lenses" gives "lenses"; see categoryKey).
  ProductPerformanceModel(ApiService& api, const QString& categoryLabel, Clock clock = &QDateTime::currentDateTime,
                          QObject* parent = nullptr);

  // "Frames" gives "frames", "Lenses" "lenses", "Contact Lenses" "contact_lenses",
  // "Products/Accessories" "products", any other label "all".
  static QString categoryKey(const QString& label);

  const QString& periodKey() const { return periodKey_; }
  const PerfRange& range() const { return range_; }
  const std::optional<StockPerformance>& data() const { return data_; }
  // Counts the reports shown so far.
  quint64 dataGeneration() const { return dataGeneration_; }
  bool loading() const { return latestOut_; }
  bool failed() const { return failed_; }
  bool basic() const { return data_ && data_->basic; }
  const QString& category() const { return category_; }
  const QString& search() const { return search_; }
  PerfColumn sortColumn() const { return sortColumn_; }
  bool ascending() const { return ascending_; }
  int pageIndex() const { return pageIndex_; }
  int pageSize() const { return pageSize_; }
  QDate today() const { return clock_().date(); }

  // The period `key`'s range from today (a key without one keeps the range), then a
  // load unless `load` is false.
  void setPeriod(const QString& key, bool load = true);
  // The days chosen in the range picker, then a load.
  void setCustomRange(const QDate& first, const QDate& last);
  // Loads the report of the current range; ends once its answer was shown or dropped.
  QCoro::Task<> load();
  // The same, for callers that do not wait.
  void reload();
  // A report that arrived: shown from its first page, the failure cleared.
  void showReport(StockPerformance report);

  void setCategory(const QString& key);
  // The category panel's line: selects its category, or all of them when it is the one.
  void toggleCategory(const QString& key);
  void setSearch(const QString& text);
  // A heading tap: the sorted column turns round, another sorts in its first direction.
  void tapHeading(PerfColumn column);
  void setPageSize(int size);
  void previousPage();
  void nextPage();

  // The figures of the key cards: the report's totals, or the category's (its own, else
  // summed from its rows); all zero without a report. The search does not change them.
  PerfTotals totals() const;
  static PerfTotals totalsOf(const std::optional<StockPerformance>& data, const QString& category);
  // The chart's bars.
  PerfTrend::Filled filledTrend() const;

  // The positions in the report of the rows the table lists, in order, over every page.
  const std::vector<int>& rows() const { return rows_; }
  int pageCount() const;
  // The positions of the rows of the current page.
  std::vector<int> visibleRows() const;
  const PerfRow& row(int position) const { return data_->rows.at(std::size_t(position)); }

  // The translated category names changed: the table's order and matches by them too.
  void languageChanged();

 signals:
  void changed();

 private:
  void refreshRows();
  void clampPage();

  ApiService& api_;
  Clock clock_;
  // The number of the latest load, and whether its answer is still to come.
  quint64 latestLoad_ = 0;
  bool latestOut_ = false;
  QString periodKey_;
  PerfRange range_;
  std::optional<StockPerformance> data_;
  quint64 dataGeneration_ = 0;
  PerfTable table_;
  bool failed_ = false;
  QString category_;
  QString search_;
  PerfColumn sortColumn_ = PerfColumn::Value;
  bool ascending_ = false;
  int pageIndex_ = 0;
  int pageSize_ = 25;
  std::vector<int> rows_;
};
