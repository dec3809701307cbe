#pragma once

#include <QString>

// Where the shop's products live on the backend.
class ProductResource {
 public:
  // "/api/inventory/products".
  static const QString& path();
  // One product's path, its id one encoded segment.
  static QString item(const QString& id);
};
