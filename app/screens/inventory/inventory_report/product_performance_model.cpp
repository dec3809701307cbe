/*
 * Keeps the state behind the performance report and works out which rows one table page lists. A
 * period change starts a numbered load, and a good answer enters through showReport, which hands
 * the table the new rows. Category, search, order and language changes need no request: they ask
 * the table again through refreshRows and then emit changed. Page moves only shift an index over
 * the positions kept in rows_.
 */
#include "screens/inventory/inventory_report/product_performance_model.h"

#include <QDebug>
#include <QPointer>

#include "services/stock/stock_insights_service.h"

ProductPerformanceModel::ProductPerformanceModel(ApiService& api, const QString& categoryLabel, Clock clock,
                                                 QObject* parent)
    : QObject(parent), api_(api), clock_(std::move(clock)), category_(categoryKey(categoryLabel)) {
  // Sets the range without a load, so construction sends no request; the owner starts the first
  // one with reload().
  setPeriod(QStringLiteral("30d"), false);
}

QString ProductPerformanceModel::categoryKey(const QString& label) {
  for (const auto& [shown, key] : {std::pair{"Frames", "frames"}, std::pair{"Lenses", "lenses"},
                                   std::pair{"Contact Lenses", "contact_lenses"},
                                   std::pair{"Products/Accessories", "products"}}) {
    if (label == QLatin1String(shown)) {
      return QString::fromLatin1(key);
    }
  }
  return QStringLiteral("all");
}

void ProductPerformanceModel::setPeriod(const QString& key, bool load) {
  periodKey_ = key;
  // A key without a range leaves range_ as it was, though periodKey_ already holds the new key.
  if (const std::optional<PerfRange> range = PerfPeriod::rangeOf(key, today())) {
    range_ = *range;
  }
  emit changed();
  if (load) {
    reload();
  }
}

void ProductPerformanceModel::setCustomRange(const QDate& first, const QDate& last) {
  periodKey_ = QStringLiteral("custom");
  range_ = {PerfPeriod::midnight(first), PerfPeriod::midnight(last)};
  emit changed();
  reload();
}

// The task starts at once and runs on after `loading` is destroyed, so the caller returns without
// waiting.
void ProductPerformanceModel::reload() { QCoro::Task<> loading = load(); }

QCoro::Task<> ProductPerformanceModel::load() {
  const quint64 ticket = ++latestLoad_;
  latestOut_ = true;
  failed_ = false;
  emit changed();
  const QPointer<ProductPerformanceModel> self(this);
  QCoro::Task<StockInsightsService::PerformanceResult> fetching =
      StockInsightsService::fetchPerformance(api_, range_.start, range_.end);
  StockInsightsService::PerformanceResult answer = co_await std::move(fetching);
  // The model may be destroyed while the request is out, so this check must come before the first
  // use of a member, latestLoad_ included.
  if (!self) {
    co_return;
  }
  // With loads 1 and 2 out, answer 1 finds latestLoad_ at 2 and is dropped, good or failed;
  // latestOut_ stays true until answer 2.
  if (ticket != latestLoad_) {
    co_return;
  }
  latestOut_ = false;
  if (!answer) {
    qDebug().noquote() << "Stock performance error: " + answer.error().message;
    failed_ = true;
    emit changed();
    co_return;
  }
  showReport(std::move(answer.value()));
}

void ProductPerformanceModel::showReport(StockPerformance report) {
  data_ = std::move(report);
  ++dataGeneration_;
  failed_ = false;
  // The table works on the address of the rows inside data_, so it is built anew once data_ is
  // replaced and before refreshRows uses it.
  table_ = PerfTable(&data_->rows);
  pageIndex_ = 0;
  refreshRows();
  emit changed();
}

void ProductPerformanceModel::setCategory(const QString& key) {
  category_ = key;
  pageIndex_ = 0;
  refreshRows();
  emit changed();
}

void ProductPerformanceModel::toggleCategory(const QString& key) {
  setCategory(category_ == key ? QStringLiteral("all") : key);
}

void ProductPerformanceModel::setSearch(const QString& text) {
  search_ = text;
  pageIndex_ = 0;
  refreshRows();
  emit changed();
}

void ProductPerformanceModel::tapHeading(PerfColumn column) {
  if (column == sortColumn_) {
    ascending_ = !ascending_;
  } else {
    sortColumn_ = column;
    ascending_ = PerfTable::ascendsFirst(column);
  }
  pageIndex_ = 0;
  refreshRows();
  emit changed();
}

void ProductPerformanceModel::setPageSize(int size) {
  // A size that is not offered falls back to 25. The listed rows stay the same, so only the page
  // starts over.
  pageSize_ = kPageSizes.contains(size) ? size : kPageSizes.front();
  pageIndex_ = 0;
  emit changed();
}

void ProductPerformanceModel::previousPage() {
  if (pageIndex_ >= 1) {
    --pageIndex_;
    emit changed();
  }
}

void ProductPerformanceModel::nextPage() {
  if (pageIndex_ < pageCount() - 1) {
    ++pageIndex_;
    emit changed();
  }
}

void ProductPerformanceModel::languageChanged() {
  // Must come before refreshRows, or the rows would be matched and ordered by the old names.
  table_.forgetLabels();
  refreshRows();
  emit changed();
}

void ProductPerformanceModel::refreshRows() {
  rows_ = table_.rows({.category = category_, .search = search_, .sortColumn = sortColumn_, .ascending = ascending_});
  clampPage();
}

int ProductPerformanceModel::pageCount() const {
  // Rounds up: 51 rows at 25 a page give (51 + 24) / 25 = 3. An empty list still counts as one
  // page, which keeps the upper bound in clampPage at 0 or more.
  return rows_.empty() ? 1 : int((rows_.size() + std::size_t(pageSize_) - 1) / std::size_t(pageSize_));
}

void ProductPerformanceModel::clampPage() { pageIndex_ = std::clamp(pageIndex_, 0, pageCount() - 1); }

std::vector<int> ProductPerformanceModel::visibleRows() const {
  // The third page of 51 rows at 25 starts at 50 and ends at min(51, 75) = 51, so it holds one
  // row.
  const std::size_t start = std::size_t(pageIndex_) * std::size_t(pageSize_);
  if (start >= rows_.size()) {
    return {};
  }
  const std::size_t end = std::min(rows_.size(), start + std::size_t(pageSize_));
  return {rows_.begin() + std::ptrdiff_t(start), rows_.begin() + std::ptrdiff_t(end)};
}

PerfTotals ProductPerformanceModel::totals() const { return totalsOf(data_, category_); }

PerfTotals ProductPerformanceModel::totalsOf(const std::optional<StockPerformance>& data, const QString& category) {
  if (!data) {
    return {};
  }
  if (category == QLatin1String("all")) {
    return data->totals;
  }
  if (data->byCategory.contains(category)) {
    return data->byCategory.value(category);
  }
  PerfTotals summed;
  for (const PerfRow& row : data->rows) {
    if (row.category == category) {
      summed.units += row.units;
      // A row without a value adds nothing here, but its units still count.
      summed.value += row.value.value_or(0);
    }
  }
  return summed;
}

PerfTrend::Filled ProductPerformanceModel::filledTrend() const {
  return data_ ? PerfTrend::filled(data_->trend, range_) : PerfTrend::Filled{};
}
