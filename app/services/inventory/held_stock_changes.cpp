/*
 * Adds up the stock changes that queued outbox entries hold for one path. Each call loads the
 * queue afresh, passes over entries of another shop or path and sums the rest by item id, so a
 * queued +3 and -1 for one item give 2.
 */
#include "services/inventory/held_stock_changes.h"

#include <QUrl>

#include "core/json_values.h"
#include "platform/settings_store.h"
#include "services/outbox/offline_queue.h"

QHash<QString, qint64> HeldStockChanges::of(const QString& adjustPath, const char* idKey) {
  QHash<QString, qint64> held;
  const std::optional<QString> shop = OfflineQueue::currentTenantId(SettingsStore::instance());
  for (const OfflineQueue::Json& entry : OfflineQueue::load()) {
    const std::optional<QString> entryShop = json_values::scalarText(json_values::member(entry, "tenantId"));
    // An entry is left out only when both shops are known and differ; one that names no shop still
    // counts.
    if (shop && entryShop && *entryShop != *shop) {
      continue;
    }
    // Kept by the REST client with the whole address, by the sync service with the path.
    const QString endpoint = json_values::textOrEmpty(json_values::member(entry, "endpoint"));
    // Taking the URL's path drops host and query, so both forms compare with the bare path.
    if (QUrl(endpoint).path() != adjustPath) {
      continue;
    }
    const OfflineQueue::Json& body = json_values::member(entry, "body");
    const std::optional<QString> id = json_values::scalarText(json_values::member(body, idKey));
    const std::optional<qint64> delta = json_values::strictWholeNumber(json_values::member(body, "delta"));
    if (id && delta) {
      held[*id] += *delta;
    }
  }
  return held;
}
