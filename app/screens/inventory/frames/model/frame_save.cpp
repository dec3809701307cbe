/*
 * Sends the frame form's record and turns the outcome into what the form shows. Whether the frame
 * as opened is given decides the route: without it the record is posted as a new frame, with it
 * the record goes to its own path and the stock travels as a change. The outcome then yields a
 * note and whether the page closes.
 */
#include "screens/inventory/frames/model/frame_save.h"

#include "l10n/localizer.h"
#include "screens/inventory/frames/model/frame_stock_request.h"
#include "services/http/api_url.h"
#include "services/inventory/generated_barcode.h"
#include "services/inventory/stock_item_edit.h"

QCoro::Task<WriteOutcome> FrameSave::send(ApiService& api, FrameModel record, std::optional<FrameModel> edited) {
  const QString frames = QStringLiteral("/api/inventory/frames");
  if (!edited) {
    return GeneratedBarcode::post(api, record.toJson(), frames);
  }
  return StockItemEdit::send(api, ApiUrl::item(frames, record.id), record.toJson(),
                             {.key = "stock_quantity",
                              .opened = edited->stock_quantity,
                              .typed = record.stock_quantity,
                              .adjustPath = FrameStockRequest::path(),
                              .adjustBody = [id = record.id](qint64 delta) {
                                // The function is no coroutine, so `record` ends at the return;
                                // the lambda keeps its own copy of the id.
                                return FrameStockRequest::body(id, delta);
                              }});
}

FrameSave::Result FrameSave::resultOf(const WriteOutcome& outcome, bool isEdit) {
  using Tone = InventoryNote::Tone;
  switch (outcome.kind) {
    case WriteOutcome::Kind::Sent:
      return {{l10n::text(isEdit ? "frame_updated_cloud_success" : "frame_added_cloud_success"), Tone::Green}, true};
    case WriteOutcome::Kind::Kept:
      return {{l10n::text("saved_offline_success"), Tone::Orange}, true};
    case WriteOutcome::Kind::Refused:
      break;
  }
  const QString reason = outcome.message.isEmpty() ? QStringLiteral("the frame was refused") : outcome.message;
  return {{l10n::text("server_error_msg", {reason}), Tone::Red}, false};
}
