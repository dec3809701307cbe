#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

class ApiService;

// The item search of a sale row over the shop's four stock lists, and how an option
// found there reads: its kind, name, price and stock.
class InventorySearch {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int kRowsAsked = 10;
  static constexpr qsizetype kShortestQuery = 3;

  // How an option's stock is shown.
  enum class StockTone { Plenty, Few, None };

  // The options for `query`: products, contact lenses, frames, then lenses. The four
  // lists are asked at once. Any failure gives no options at all.
  static QCoro::Task<QList<Json>> search(ApiService& api, QString query);
  // A record of one list as an option: with "inventory_type", "display_name" and
  // "display_price" (frames and lenses with a "brand" that is never null).
  static Json optionOf(const QString& kind, const Json& record);
  // Above 5 plenty, above 0 few, else none.
  static StockTone stockTone(qint64 quantity);
  // Stock above 0 and below 5 carries the low-stock mark.
  static bool isLow(qint64 quantity) { return quantity > 0 && quantity < 5; }
};
