#pragma once

#include "screens/inventory/products/product_form_page.h"

// The page on which one product is edited, from the list's edit map.
class EditProductPage final : public ProductFormPage {
  Q_OBJECT

 public:
  EditProductPage(FrameServices services, const QString& id, nlohmann::ordered_json map, QWidget* parent = nullptr);

  // The product's trimmed name, "  ·  " and the page's subtitle; the subtitle alone
  // without a name.
  static QString subtitleFor(const nlohmann::ordered_json& map);
};
