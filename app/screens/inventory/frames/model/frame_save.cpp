#include "screens/inventory/frames/model/frame_save.h"

#include "l10n/localizer.h"
#include "services/http/api_url.h"
#include "services/sync/sync_service.h"

QCoro::Task<WriteOutcome> FrameSave::send(ApiService& api, FrameModel record, bool isEdit) {
  const QString frames = QStringLiteral("/api/inventory/frames");
  const QString endpoint = isEdit ? ApiUrl::item(frames, record.id) : frames;
  return SyncService::queueRequest(record.toJson(), endpoint, isEdit ? QStringLiteral("PUT") : QStringLiteral("POST"),
                                   api);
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
