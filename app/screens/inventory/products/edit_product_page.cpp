/*
 * Prepares the shared product form for editing, with the product's name in the subtitle and its id
 * in the map.
 */
#include "screens/inventory/products/edit_product_page.h"

#include "core/json_values.h"
#include "l10n/localizer.h"

namespace {

// The given id replaces one in the map. A non-object is swapped for an empty object first, since a
// text key cannot be set on a list or a number.
nlohmann::ordered_json withId(nlohmann::ordered_json map, const QString& id) {
  if (!map.is_object()) {
    map = nlohmann::ordered_json::object();
  }
  map["id"] = id.toStdString();
  return map;
}

}  // namespace

// The map is copied into withId, not moved, because subtitleFor reads it too and the order of
// evaluating arguments is not fixed.
EditProductPage::EditProductPage(FrameServices services, const QString& id, nlohmann::ordered_json map, QWidget* parent)
    : ProductFormPage(std::move(services), l10n::text("update_product"), subtitleFor(map), withId(map, id), parent) {}

QString EditProductPage::subtitleFor(const nlohmann::ordered_json& map) {
  const QString name = json_values::textOrEmpty(json_values::member(map, "name")).trimmed();
  const QString subtitle = l10n::text("prd_ui_edit_subtitle");
  return name.isEmpty() ? subtitle : name + QStringLiteral("  ·  ") + subtitle;
}
