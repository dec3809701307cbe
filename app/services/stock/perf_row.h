#pragma once

#include <optional>
#include <string_view>

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

class DateTimeMemo;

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

  // A row object; the fields of keys it lacks keep the values above, which are those
  // their readers give a null.
  static PerfRow fromJson(const nlohmann::ordered_json& object);
  // Takes one member of a row object, as a reader that streams the members meets them;
  // a key that is no field changes nothing. Dates are read through `dates` when given.
  void read(std::string_view key, const nlohmann::ordered_json& member, DateTimeMemo* dates = nullptr);
};
