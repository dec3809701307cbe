#include "screens/inventory/frames/model/frame_save.h"

#include "l10n/localizer.h"
#include "screens/inventory/frames/model/frame_stock_request.h"
#include "services/http/api_url.h"
#include "services/sync/sync_service.h"

QCoro::Task<WriteOutcome> FrameSave::send(ApiService& api, FrameModel record, std::optional<FrameModel> edited) {
  const QString frames = QStringLiteral("/api/inventory/frames");
  if (!edited) {
    co_return co_await SyncService::queueRequest(record.toJson(), frames, QStringLiteral("POST"), api);
  }
  nlohmann::ordered_json changes = record.toJson();
  changes.erase("stock_quantity");
  const WriteOutcome saved =
      co_await SyncService::queueRequest(std::move(changes), ApiUrl::item(frames, record.id), QStringLiteral("PUT"), api);
  const qint64 delta = record.stock_quantity - edited->stock_quantity;
  if (saved.kind == WriteOutcome::Kind::Refused || delta == 0) {
    co_return saved;
  }
  const WriteOutcome adjusted = co_await SyncService::queueRequest(
      {{"frameId", record.id.toStdString()}, {"delta", delta}}, FrameStockRequest::path(), QStringLiteral("POST"), api);
  co_return adjusted.kind == WriteOutcome::Kind::Sent ? saved : adjusted;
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
