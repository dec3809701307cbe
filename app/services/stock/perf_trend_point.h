#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// One bar of the sales trend. Money in minor units.
struct PerfTrendPoint {
  // "yyyy-MM-dd" for a day, "yyyy-MM" for a month; "null" when the backend sent none.
  QString bucket = QStringLiteral("null");
  qint64 value = 0;
  std::optional<qint64> profit;
  double units = 0;

  static PerfTrendPoint fromJson(const nlohmann::ordered_json& object);
};
