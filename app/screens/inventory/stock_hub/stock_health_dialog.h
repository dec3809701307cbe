#pragma once

class QWidget;
struct StockHealthCheck;
struct StockHubContext;
struct StockItemList;

// The items a data-health check found, as the snapshot carries them. A tap on an item
// opens its category's list; the dialog steps aside meanwhile and comes back when that
// page closes.
class StockHealthDialog {
 public:
  static void open(QWidget* parent, const StockHealthCheck& check, const StockItemList& list,
                   const StockHubContext& context);
};
