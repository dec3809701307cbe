#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// One item sold in a period. Money in minor units; nothing where the backend sent no figure.
struct PerfRow {
  QString category = QStringLiteral("products");
  QString name = QStringLiteral("-");
  bool linked = false;  // the row is linked to a stock item
  double units = 0;  // units sold
  std::optional<qint64> value;  // sales value
  std::optional<qint64> cost;  // cost of the goods sold
  std::optional<qint64> profit;
  std::optional<double> marginPct;
  std::optional<double> inStock;  // units in stock now
  std::optional<QDateTime> lastSold;

  static PerfRow fromJson(const nlohmann::ordered_json& object);
};
