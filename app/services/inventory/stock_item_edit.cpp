/*
 * Splits an edit into a PUT of the item and a POST of the stock difference, and gives back one
 * outcome for both.
 */
#include "services/inventory/stock_item_edit.h"

#include "services/sync/sync_service.h"

QCoro::Task<WriteOutcome> StockItemEdit::send(ApiService& api, QString itemUrl, nlohmann::ordered_json item,
                                              Stock stock) {
  item.erase(stock.key);
  const WriteOutcome saved = co_await SyncService::queueRequest(std::move(item), itemUrl, QStringLiteral("PUT"), api);
  const qint64 delta = stock.typed - stock.opened;
  // Opened at 10 and typed as 7 makes a change of -3. It is not sent after a refused PUT, but does
  // follow one that was kept for later.
  if (saved.kind == WriteOutcome::Kind::Refused || delta == 0) {
    co_return saved;
  }
  const WriteOutcome adjusted =
      co_await SyncService::queueRequest(stock.adjustBody(delta), stock.adjustPath, QStringLiteral("POST"), api);
  co_return adjusted.kind == WriteOutcome::Kind::Sent ? saved : adjusted;
}
