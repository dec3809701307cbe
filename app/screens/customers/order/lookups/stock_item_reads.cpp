/*
 * Reads stock items by id, one request after another, and parses the answered rows into frames or
 * lenses. A failed read or an unreadable row is left out and the rest go on, so the result can be
 * shorter than the ids and must not be matched to them by position.
 */
#include "screens/customers/order/lookups/stock_item_reads.h"

#include <QUrl>

#include "core/json_values.h"
#include "services/http/api_service.h"

namespace {

using Json = nlohmann::ordered_json;

// The "data" of each answered read of `collection`/<id>, in the order of `ids`.
QCoro::Task<QList<Json>> rowsOf(ApiService& api, QString collection, QStringList ids) {
  QList<Json> rows;
  // `ids` is the coroutine's own copy, so the loop does not depend on the caller's list during the
  // waits.
  for (const QString& id : ids) {
    // Encoding keeps an id within one path segment: "a/b" is sent as "a%2Fb".
    const QString path = collection + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    QCoro::Task<ApiResult> asking = api.get(path);
    const ApiResult result = co_await asking;
    if (result.ok() && result.value().status == 200) {
      const Json& row = json_values::member(result.value().body, "data");
      if (row.is_object()) {
        // The row is copied because `result` ends with this round of the loop.
        rows.append(row);
      }
    }
  }
  co_return rows;
}

}  // namespace

QCoro::Task<QList<FrameModel>> StockItemReads::frames(ApiService& api, QStringList ids) {
  QCoro::Task<QList<Json>> reading = rowsOf(api, QStringLiteral("/api/inventory/frames"), std::move(ids));
  const QList<Json> rows = co_await reading;
  QList<FrameModel> frames;
  for (const Json& row : rows) {
    if (const RecordRead<FrameModel> frame = FrameModel::fromJson(row); frame.ok()) {
      frames.append(frame.value());
    }
  }
  co_return frames;
}

QCoro::Task<QList<LensModel>> StockItemReads::lenses(ApiService& api, QStringList ids) {
  QCoro::Task<QList<Json>> reading = rowsOf(api, QStringLiteral("/api/inventory/lens"), std::move(ids));
  const QList<Json> rows = co_await reading;
  QList<LensModel> lenses;
  for (const Json& row : rows) {
    const std::optional<QString> id = json_values::optionalText(json_values::member(row, "id"));
    const RecordRead<LensModel> lens = LensModel::fromJson(row, id);
    if (lens.ok()) {
      lenses.append(lens.value());
    }
  }
  co_return lenses;
}
