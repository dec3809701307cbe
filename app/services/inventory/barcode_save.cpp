/*
 * Sends the code as the only member of a JSON body, queued as a PUT to the item's address.
 */
#include "services/inventory/barcode_save.h"

#include "services/sync/sync_service.h"

QCoro::Task<WriteOutcome> BarcodeSave::send(ApiService& api, QString itemUrl, QString code) {
  co_return co_await SyncService::queueRequest(nlohmann::ordered_json{{"barcode", code.toStdString()}},
                                               std::move(itemUrl), QStringLiteral("PUT"), api);
}
