#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// One stock item of an alert, slow-mover or data-health list. Money in minor units.
struct StockItemBrief {
  QString category = QStringLiteral("products");
  QString name = QStringLiteral("-");
  double qty = 0;  // on hand
  double minLevel = 0;  // the item's low-stock level
  qint64 cost = 0;  // unit cost
  qint64 price = 0;  // unit selling price
  qint64 capital = 0;  // what the item's stock holds at cost
  std::optional<QDateTime> lastSold;

  static StockItemBrief fromJson(const nlohmann::ordered_json& object);
};
