/*
 * Sends a contact-lens form to the backend and turns the outcome into a note and a success flag.
 * The stock seen when the form was opened decides the route: without it the lens is created, with
 * it the existing lens is edited and its stock change has a path of its own.
 */
#include "screens/inventory/contact_lenses/model/contact_lens_save.h"

#include <QDebug>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"
#include "services/http/api_url.h"
#include "services/inventory/stock_item_edit.h"
#include "services/sync/sync_service.h"

QCoro::Task<WriteOutcome> ContactLensSave::send(ApiService& api, nlohmann::ordered_json body, QString id,
                                                std::optional<qint64> openedStock) {
  qDebug().noquote() << QStringLiteral("Contact Lens Body: ") + QString::fromStdString(json_values::text(body));
  const QString& resource = ContactLensListController::resource();
  // No opened stock means a new lens, for which `id` is not used.
  if (!openedStock) {
    return SyncService::queueRequest(std::move(body), resource, QStringLiteral("POST"), api);
  }
  // Must be read here, because the body is moved away in the call below.
  const qint64 typed = json_values::wholeNumber(json_values::member(body, "quantity"));
  return StockItemEdit::send(api, ApiUrl::item(resource, id), std::move(body),
                             {.key = "quantity",
                              .opened = *openedStock,
                              .typed = typed,
                              .adjustPath = resource + QStringLiteral("/adjust-stock"),
                              .adjustBody = [id](qint64 delta) {
                                // Uses the same path and body shape as the list's stock change,
                                // which readHeldChanges relies on. The id is captured by copy, so
                                // the function does not depend on this call's parameters.
                                return nlohmann::ordered_json{{"contactLensId", id.toStdString()}, {"delta", delta}};
                              }});
}

ContactLensSave::Result ContactLensSave::resultOf(const WriteOutcome& outcome, bool isEdit) {
  using Tone = InventoryNote::Tone;
  switch (outcome.kind) {
    case WriteOutcome::Kind::Sent:
      return {{l10n::text(isEdit ? "contact_lens_updated_cloud" : "contact_lens_added_cloud"), Tone::Green}, true};
    case WriteOutcome::Kind::Kept:
      // A save kept offline counts as a success, told apart only by its text and colour.
      return {{l10n::text("saved_offline_contact_lens"), Tone::Orange}, true};
    case WriteOutcome::Kind::Refused:
      break;
  }
  return failed(outcome.message.isEmpty() ? QStringLiteral("the backend refused the contact lens") : outcome.message);
}

ContactLensSave::Result ContactLensSave::failed(const QString& reason) {
  return {{l10n::text("error_saving_contact_lens", {reason}), InventoryNote::Tone::Red}, false};
}
