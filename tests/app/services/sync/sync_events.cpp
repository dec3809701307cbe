/*
 * Keeps one process-wide list of sync events, filled by a listener that recorder() registers under
 * a fixed name on every call.
 */
#include "sync_events.h"

#include "services/sync/sync_service.h"

SyncEvents& SyncEvents::recorder() {
  static SyncEvents recorder;
  // A listener already registered stays as it is.
  SyncService::addListener(QStringLiteral("test recorder"),
                           [](const QString& key, const nlohmann::ordered_json& data, bool synced) {
                             recorder.events_.push_back({key, data, synced});
                           });
  return recorder;
}
