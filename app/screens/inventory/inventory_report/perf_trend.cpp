/*
 * Lays the points out on an unbroken run of days or months. Points are indexed by bucket text,
 * then a calendar walk looks up each date's text and puts in a zero point where there is none.
 */
#include "screens/inventory/inventory_report/perf_trend.h"

#include <QHash>

#include "services/stock/stock_insights_service.h"

namespace {

constexpr int kDayLength = 10;  // "yyyy-MM-dd"
constexpr int kMonthLength = 7;  // "yyyy-MM"

QString monthBucket(const QDate& date) {
  // The month is padded to two digits, as the text must equal the bucket key: March 2024 gives
  // "2024-03".
  return QStringLiteral("%1-%2").arg(date.year()).arg(date.month(), 2, 10, QLatin1Char('0'));
}

}  // namespace

QDate PerfTrend::bucketDate(const QString& bucket) {
  if (bucket.size() == kDayLength) {
    return QDate::fromString(bucket, QStringLiteral("yyyy-MM-dd"));
  }
  if (bucket.size() == kMonthLength) {
    return QDate::fromString(bucket, QStringLiteral("yyyy-MM"));
  }
  return {};
}

PerfTrend::Filled PerfTrend::filled(const std::vector<PerfTrendPoint>& trend, const PerfRange& range) {
  std::vector<const PerfTrendPoint*> dated;
  dated.reserve(trend.size());
  for (const PerfTrendPoint& point : trend) {
    if (bucketDate(point.bucket).isValid()) {
      dated.push_back(&point);
    }
  }
  if (dated.empty()) {
    return {};
  }
  const bool daily = dated.front()->bucket.size() == kDayLength;
  QHash<QString, const PerfTrendPoint*> byBucket;
  for (const PerfTrendPoint* point : dated) {
    byBucket.insert(point->bucket, point);
  }
  QDate date = bucketDate(dated.front()->bucket);
  QDate last = bucketDate(dated.back()->bucket);
  // Only a daily trend takes the range's ends; a monthly one keeps its first and last dated
  // points.
  if (daily && range.start && range.end) {
    date = range.start->date();
    last = range.end->date();
  }
  Filled filled{.daily = daily, .points = {}};
  while (date <= last && filled.points.size() < std::size_t(kMaxBars)) {
    const QString bucket = daily ? StockInsightsService::ymd(date) : monthBucket(date);
    // A bucket not in the hash gives a null pointer.
    const PerfTrendPoint* point = byBucket.value(bucket);
    filled.points.push_back(point ? *point : PerfTrendPoint{.bucket = bucket, .value = 0, .profit = std::nullopt, .units = 0});
    // Monthly dates start on the 1st, so addMonths never has to shorten a day.
    date = daily ? date.addDays(1) : date.addMonths(1);
  }
  return filled;
}
