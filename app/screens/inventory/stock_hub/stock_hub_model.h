#pragma once

#include <optional>

#include <QObject>

#include "screens/inventory/models/newest_loads.h"
#include "services/stock/stock_insights_service.h"

class ApiService;

// What the stock hub shows: the last snapshot that loaded, whether a load is out and
// whether the newest one failed. Loads are numbered: the answer of a load overtaken by a
// newer one is dropped, so a late answer never replaces a newer snapshot. A failed load
// keeps the snapshot on screen.
class StockHubModel final : public QObject {
  Q_OBJECT

 public:
  StockHubModel(ApiService& api, StockInsightsService::Clock clock, QObject* parent = nullptr);

  const std::optional<StockInsights>& insights() const { return insights_; }
  bool loading() const { return loads_.loading(); }
  bool failed() const { return failed_; }
  // Counts the snapshots stored: 0 before the first.
  quint64 generation() const { return generation_; }

  // Starts a load beside any that is still out.
  void load();

 signals:
  void changed();

 private:
  QCoro::Task<> run();

  ApiService& api_;
  StockInsightsService::Clock clock_;
  NewestLoads loads_;
  std::optional<StockInsights> insights_;
  bool failed_ = false;
  quint64 generation_ = 0;
};
