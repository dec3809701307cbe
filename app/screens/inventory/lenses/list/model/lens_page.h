#pragma once

#include <variant>

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/lens_model.h"

// One page of lens lines as the backend answered it, with the filter choices its rows
// offer. The choices come from the page alone, not from the whole inventory.
struct LensPage {
  QList<LensModel> rows;
  qint64 total = 0;
  // The distinct types and brands of the rows, trimmed, sorted by character code.
  QStringList types;
  QStringList brands;

  // The page, or why the answer is no page: it needs a "data" list and a "pageInfo" object.
  static std::variant<LensPage, QString> read(const nlohmann::ordered_json& body);
};
