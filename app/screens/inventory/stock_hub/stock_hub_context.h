#pragma once

#include <functional>

#include <QString>

class CurrencyProvider;
class QWidget;

// What the hub's panels need besides the snapshot: the shop's currency and the hub's way
// of opening pages, which reloads the snapshot once the opened page closes.
struct StockHubContext {
  const CurrencyProvider* currency = nullptr;
  // Opens the inventory list of a category key over `context`; answers the page pushed,
  // null when none was.
  std::function<QWidget*(const QString& category, QWidget* context)> openCategory;
  std::function<void()> openPerformance;
};
