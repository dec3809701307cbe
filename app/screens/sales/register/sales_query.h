#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// What the register asks "/api/sales" for: its search, type filter, date bounds and
// sort order. A bound that is not set goes out as the bare parameter name.
struct SalesQuery {
  QString search{};
  QString type = QStringLiteral("all");
  std::optional<QDateTime> from{};
  std::optional<QDateTime> to{};
  QString sortBy = QStringLiteral("created_at");
  QString sortDir = QStringLiteral("DESC");

  // The query parameters of one page (`page` counted from 1): "user_id", the trimmed
  // search, "type", the bounds as local time without offset (null when not set),
  // "page", "limit", "sortBy" and "sortDir".
  nlohmann::ordered_json params(const QString& userId, int page, int limit) const;

  // A bound as the request writes it: local ISO-8601 without offset, to the millisecond.
  static QString boundText(const QDateTime& bound);
};
