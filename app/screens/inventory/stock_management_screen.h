#pragma once

#include <QWidget>

#include "screens/inventory/stock_hub/stock_hub_context.h"
#include "screens/inventory/stock_hub/stock_hub_openers.h"
#include "services/stock/stock_insights_service.h"

class ApiService;
class ElidedLabel;
class KitButton;
class QProgressBar;
class QVBoxLayout;
class StockHubModel;

// The stock control centre (page 5 of the home screen): a grid of what it opens (the
// inventory lists and forms, the vendors and the reports) over the shop's stock snapshot:
// its value, stock by category, the last 30 days' sales, what needs attention and the
// data's health. Every page it opens is pushed over it; when that page closes the
// snapshot loads again, the old one staying on screen meanwhile.
class StockManagementScreen final : public QWidget {
  Q_OBJECT

 public:
  StockManagementScreen(ApiService& api, StockHubOpeners openers, const CurrencyProvider* currency,
                        StockInsightsService::Clock clock = &QDateTime::currentDateTime, QWidget* parent = nullptr);

  StockHubModel* model() const { return model_; }

  // Loads the snapshot again; the refresh and retry buttons do the same.
  void _load();
  // Runs `opener` over `context` (the hub itself when null) and, once the page it pushed
  // closes, loads the snapshot again. Answers that page; null when nothing was pushed.
  QWidget* _open(const StockHubOpeners::Opener& opener, QWidget* context = nullptr);
  void _openPerformance();
  void _openFinancial();

 private:
  QWidget* manageGrid();
  QWidget* failureRow();
  void sync();
  void rebuildSnapshot();

  StockHubOpeners openers_;
  StockHubContext context_;
  StockHubModel* model_;
  ElidedLabel* subtitle_ = nullptr;
  KitButton* refresh_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QWidget* failed_ = nullptr;
  QWidget* basic_ = nullptr;
  QWidget* spinner_ = nullptr;
  QWidget* snapshot_ = nullptr;
  QVBoxLayout* snapshotLayout_ = nullptr;
  // The generation of the snapshot the page shows; a newer one rebuilds it.
  quint64 shown_ = 0;
};
