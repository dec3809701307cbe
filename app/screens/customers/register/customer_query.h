#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

// What one read of the register asks the backend for.
struct CustomerQuery {
  int pageSize = 10;
  std::optional<QString> status;
  // "all", "prescriptions" or "repairing".
  QString kind = QStringLiteral("all");
  QString userId;
  // 1-based.
  int page = 1;
  QString query;
  QString sortBy = QStringLiteral("created_at");
  bool sortAsc = false;
  std::optional<QDate> dateFrom;
  std::optional<QDate> dateTo;
  std::optional<QString> gender;
  std::optional<QString> fulfillment;
  std::optional<QString> birthday;
  std::optional<QString> balance;
  // Only the records whose due date falls on that day.
  std::optional<QDate> dueOn;

  // The query parameters in the order the backend is sent them; the search text is sent
  // trimmed, also when empty. `page` and `limit` as given.
  nlohmann::ordered_json parameters(int page, int limit) const;
};
