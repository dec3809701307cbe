/*
 * Turns a checked lens into a request, and the outcome of that request into the note the form
 * shows. A new lens is posted to the collection path, an edited one goes to its own path, and a
 * range goes out as one batch. The caller awaits the task and passes its outcome to the matching
 * resultOf, which also decides whether the page closes.
 */
#include "screens/inventory/lenses/form/model/lens_save.h"

#include <QUrlQuery>

#include "l10n/localizer.h"
#include "services/http/api_url.h"
#include "services/inventory/generated_barcode.h"
#include "services/inventory/lens_service.h"
#include "services/inventory/stock_item_edit.h"

namespace {

using Tone = InventoryNote::Tone;

const QString kLenses = QStringLiteral("/api/inventory/lens");

}  // namespace

QString LensSave::endpoint(const QString& userId, const QString& lensId) {
  QUrlQuery query;
  ApiUrl::setQueryValue(query, QStringLiteral("user_id"), userId);
  const QString path = lensId.isEmpty() ? kLenses : ApiUrl::item(kLenses, lensId);
  // The result is a plain string used as a request path, so the query is written out
  // percent-encoded. User 7 without a lens id gives "/api/inventory/lens?user_id=7".
  return path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

QCoro::Task<WriteOutcome> LensSave::send(ApiService& api, LensModel lens, std::optional<LensModel> edited,
                                         QString userId) {
  if (!edited) {
    return GeneratedBarcode::post(api, lens.toJson(), endpoint(userId));
  }
  // Both quantities are passed so that stock travels as a change: opened at 5 and typed as 8 is
  // +3. The lambda copies the ids because this function is no coroutine itself, and its parameters
  // are gone once it has returned the task.
  return StockItemEdit::send(
      api, endpoint(userId, lens.id), lens.toJson(),
      {.key = "quantity",
       .opened = edited->quantity,
       .typed = lens.quantity,
       .adjustPath = LensService::kAdjustStockPath,
       .adjustBody = [id = lens.id, userId](qint64 delta) { return LensService::stockChangeBody(id, delta, userId); }});
}

QCoro::Task<BatchOutcome> LensSave::sendAll(ApiService& api, QList<LensModel> lenses, QString userId,
                                            SyncService::BatchProgress progress) {
  std::vector<nlohmann::ordered_json> bodies;
  bodies.reserve(size_t(lenses.size()));
  for (const LensModel& lens : lenses) {
    bodies.push_back(lens.toJson());
  }
  return SyncService::queueBatch(std::move(bodies), endpoint(userId), QStringLiteral("POST"), api,
                                 std::move(progress));
}

LensSave::Result LensSave::resultOf(const WriteOutcome& outcome, bool isEdit) {
  switch (outcome.kind) {
    case WriteOutcome::Kind::Sent:
      return {{l10n::text(isEdit ? "lens_updated_cloud_success" : "lens_added_cloud_success"), Tone::Green}, true};
    case WriteOutcome::Kind::Kept:
      return {{l10n::text("saved_offline_lens"), Tone::Orange}, true};
    case WriteOutcome::Kind::Refused:
      // A refusal leaves the switch for the red note below, which keeps the form open.
      break;
  }
  // An empty message would leave the error text without a reason.
  const QString reason = outcome.message.isEmpty() ? QStringLiteral("the lens was refused") : outcome.message;
  return {{l10n::text("server_error_msg", {reason}), Tone::Red}, false};
}

LensSave::Result LensSave::resultOf(const BatchOutcome& outcome) {
  const int total = outcome.sent + outcome.kept + outcome.refused;
  // One refusal is enough to keep the form open, even if the other lenses went through. With 10
  // sent, 2 kept and 3 refused, the note gets 3 and 15.
  if (outcome.refused > 0) {
    return {{l10n::text("bulk_refused_count", {QString::number(outcome.refused), QString::number(total),
                                               outcome.firstRefusal}),
             Tone::Red},
            false};
  }
  return {{l10n::plural("bulk_queued_success", total, {QString::number(total)}), Tone::Green}, true};
}
