/*
 * Decides how the form's body is written and turns the outcome into a note and whether the form
 * closes. The opening stock makes the choice: without one the product is new and is posted, with
 * one StockItemEdit receives the body along with what it needs to send the stock as a change.
 */
#include "screens/inventory/products/model/product_save.h"

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/inventory/products/model/product_resource.h"
#include "services/inventory/generated_barcode.h"
#include "services/inventory/stock_item_edit.h"

QCoro::Task<WriteOutcome> ProductSave::send(ApiService& api, nlohmann::ordered_json body, QString id,
                                            std::optional<qint64> openedStock) {
  if (!openedStock) {
    return GeneratedBarcode::post(api, std::move(body), ProductResource::path());
  }
  // Read before the body is moved into the call below. Opened with 10 and typed as 7, the stock
  // changes by -3.
  const qint64 typed = json_values::wholeNumber(json_values::member(body, "quantity"));
  return StockItemEdit::send(api, ProductResource::item(id), std::move(body),
                             {.key = "quantity",
                              .opened = *openedStock,
                              .typed = typed,
                              .adjustPath = ProductResource::path() + QStringLiteral("/adjust-stock"),
                              .adjustBody = [id](qint64 delta) {
                                // The id is captured by value because this may run after send has
                                // returned and its parameters are gone.
                                return nlohmann::ordered_json{{"productId", id.toStdString()}, {"delta", delta}};
                              }});
}

ProductSave::Result ProductSave::resultOf(const WriteOutcome& outcome, bool isEdit) {
  using Tone = InventoryNote::Tone;
  switch (outcome.kind) {
    case WriteOutcome::Kind::Sent:
      return {{QStringLiteral("✅ ") + l10n::text(isEdit ? "product_updated_cloud" : "product_added_cloud"), Tone::Green},
              true};
    case WriteOutcome::Kind::Kept:
      return {{QStringLiteral("📴 ") + l10n::text("saved_offline_product"), Tone::Orange}, true};
    // Leaves the switch for the shared failure below, which shows the status code when there is no
    // message, or 0 when there is neither.
    case WriteOutcome::Kind::Refused:
      break;
  }
  return failed(outcome.message.isEmpty() ? QString::number(outcome.statusCode.value_or(0)) : outcome.message);
}

ProductSave::Result ProductSave::failed(const QString& reason) {
  return {{QStringLiteral("❌ ") + l10n::text("error_prefix", {reason}), InventoryNote::Tone::Red}, false};
}

InventoryNote ProductSave::noShop() {
  return {QStringLiteral("⚠️ ") + l10n::text("user_not_found_log_in_again"), InventoryNote::Tone::Red};
}
