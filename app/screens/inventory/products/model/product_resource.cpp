/*
 * Names the backend path of the product collection and derives a single product's path from it.
 */
#include "screens/inventory/products/model/product_resource.h"

#include "services/http/api_url.h"

const QString& ProductResource::path() {
  static const QString collection = QStringLiteral("/api/inventory/products");
  return collection;
}

QString ProductResource::item(const QString& id) { return ApiUrl::item(path(), id); }
