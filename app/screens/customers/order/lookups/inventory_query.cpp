/*
 * Puts the search text, the caller's pairs and the stored shop id through one encoding helper, in
 * that order, and appends the finished query to the path of an inventory read.
 */
#include "screens/customers/order/lookups/inventory_query.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_url.h"

QString InventoryQuery::path(const QString& path, const QString& q, const QList<std::pair<QString, QString>>& extra) {
  QUrlQuery query;
  ApiUrl::setQueryValue(query, QStringLiteral("q"), q);
  for (const auto& [name, value] : extra) {
    ApiUrl::setQueryValue(query, name, value);
  }
  ApiUrl::setQueryValue(query, QStringLiteral("user_id"),
                        SettingsStore::instance().get(keys::shopId).value_or(QString()));
  return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}
