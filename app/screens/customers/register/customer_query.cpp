/*
 * Builds the backend's query parameters from the filters, with page and limit taken from the
 * arguments; `kind` and the query's own `page` and `pageSize` are not read.
 */
#include "screens/customers/register/customer_query.h"

nlohmann::ordered_json CustomerQuery::parameters(int pageNumber, int limit) const {
  const auto text = [](const QString& value) { return value.toStdString(); };
  nlohmann::ordered_json params{
      {"user_id", text(userId)},
      {"q", text(query.trimmed())},
      {"page", std::to_string(pageNumber)},
      {"limit", std::to_string(limit)},
      {"sortBy", text(sortBy)},
      {"sortDir", sortAsc ? "ASC" : "DESC"},
  };
  // An unset date adds no key at all, so the backend sees no such filter instead of an empty one.
  for (const auto& [key, date] :
       {std::pair{"dateFrom", dateFrom}, std::pair{"dateTo", dateTo}, std::pair{"dueOn", dueOn}}) {
    if (date) {
      params[key] = text(date->toString(QStringLiteral("yyyy-MM-dd")));
    }
  }
  for (const auto& [key, value] : {std::pair{"status", status}, std::pair{"gender", gender},
                                   std::pair{"fulfillment", fulfillment}, std::pair{"birthday", birthday},
                                   std::pair{"balance", balance}}) {
    if (value) {
      params[key] = text(*value);
    }
  }
  return params;
}
