#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "plugins/result.h"

// One page of the backend's shift list, as read from any of the shapes it may answer in:
// an object with the rows under "data" (else "shifts"), a bare list of rows, or anything
// else for no rows.
struct ShiftHistoryPage {
  static constexpr int kSize = 15;

  QList<nlohmann::ordered_json> rows;
  // Without a true or false "hasMore", a full page promises another.
  bool hasMore = false;
  std::optional<qint64> total;

  // The page, or why it cannot be read: a row that is not an object.
  static Result<ShiftHistoryPage, QString> read(const nlohmann::ordered_json& body);
};
