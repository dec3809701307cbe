/*
 * Turns the register's filters into the JSON parameters of one page request, for the table and the
 * exports alike.
 */
#include "screens/sales/register/sales_query.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json boundParam(const std::optional<QDateTime>& bound) {
  return bound ? Json(SalesQuery::boundText(*bound).toStdString()) : Json(nullptr);
}

}  // namespace

QString SalesQuery::boundText(const QDateTime& bound) {
  // The text carries no offset, so the time is converted to local first; the end of a day reads
  // T23:59:59.000.
  return bound.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

Json SalesQuery::params(const QString& userId, int page, int limit) const {
  return Json{{"user_id", userId.toStdString()},
              {"search", search.trimmed().toStdString()},
              {"type", type.toStdString()},
              {"from", boundParam(from)},
              {"to", boundParam(to)},
              {"page", page},
              {"limit", limit},
              {"sortBy", sortBy.toStdString()},
              {"sortDir", sortDir.toStdString()}};
}
