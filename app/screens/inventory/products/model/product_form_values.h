#pragma once

#include <QString>

#include "screens/inventory/models/product_item.h"

// What the product form holds while it is edited: the typed texts as they stand and the
// chosen category.
struct ProductFormValues {
  QString name{};
  QString brand{};
  QString purchasePrice{};
  QString sellingPrice{};
  QString quantity{};
  QString description{};
  QString supplier{};
  QString supplierContact{};
  QString category = ProductItem::defaultCategory();
};
