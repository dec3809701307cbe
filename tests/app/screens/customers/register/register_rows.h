#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/register/customer_item.h"

// A register row read from `record` as the list of `type` reads it; an empty row when
// the list would refuse the record.
inline CustomerItem rowOf(const nlohmann::ordered_json& record,
                          const QString& type = QStringLiteral("prescriptions")) {
  const RecordRead<CustomerItem> row = CustomerItem::fromJson(std::make_shared<const nlohmann::ordered_json>(record), type);
  return row.ok() ? row.value() : CustomerItem{};
}
