#include "screens/inventory/stock_hub/stock_hub_model.h"

#include <QPointer>

StockHubModel::StockHubModel(ApiService& api, StockInsightsService::Clock clock, QObject* parent)
    : QObject(parent), api_(api), clock_(std::move(clock)) {}

void StockHubModel::load() { QCoro::Task<> running = run(); }

QCoro::Task<> StockHubModel::run() {
  const quint64 ticket = loads_.start();
  failed_ = false;
  emit changed();
  const QPointer<StockHubModel> self(this);
  QCoro::Task<StockInsightsService::InsightsResult> fetching = StockInsightsService::fetchInsights(api_, clock_);
  StockInsightsService::InsightsResult result = co_await fetching;
  if (!self) {
    co_return;
  }
  loads_.end();
  if (loads_.isNewest(ticket)) {
    if (result.ok()) {
      insights_ = std::move(result.value());
      ++generation_;
    } else {
      qInfo("%s", qUtf8Printable(QStringLiteral("Stock insights error: ") + result.error().message));
      failed_ = true;
    }
  }
  emit changed();
}
