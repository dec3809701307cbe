/*
 * Sends one delete request per id, waits for its answer before the next, and tallies the results.
 * A failed deletion is noted with its message and does not stop the run.
 */
#include "services/inventory/item_deletions.h"

#include "services/http/api_service.h"
#include "services/http/server_message.h"

QCoro::Task<ItemDeletions::Tally> ItemDeletions::each(ApiService& api, QStringList ids,
                                                      std::function<QString(const QString&)> urlOf,
                                                      QPointer<QObject> owner) {
  Tally tally;
  for (const QString& id : ids) {
    QCoro::Task<ApiResult> deleting = api.remove(urlOf(id));
    const ApiResult result = co_await std::move(deleting);
    // The list can go away during the wait; the deletion just answered is then not counted.
    if (!owner) {
      co_return tally;
    }
    // A deletion the backend did not answer is an error, never kept for later.
    if (result.ok()) {
      ++tally.deleted;
    } else {
      tally.failures.append(id + QStringLiteral(": ") + serverMessage(result.error()));
    }
  }
  co_return tally;
}
