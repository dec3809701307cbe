#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// One item of the shop's general stock ("/api/inventory/products"): sunglasses,
// accessories, drops, intraocular lenses and other goods. A value, read leniently.
struct ProductItem {
  using Json = nlohmann::ordered_json;

  QString id{};
  // The shop that owns the item.
  QString userId{};
  QString name{};
  QString brand{};
  QString barcode{};
  double purchasePrice = 0;
  double sellingPrice = 0;
  qint64 quantity = 0;
  QString description{};
  QString supplier{};
  QString supplierContact{};
  // UTC when the server wrote a zone, else local time.
  std::optional<QDateTime> createdAt{};
  std::optional<QDateTime> updatedAt{};
  QString nameLower{};
  QString brandLower{};
  QString supplierLower{};
  // One of categories(), or whatever the server holds.
  QString category{};

  // Any value of a text field reads as its text, a number as a whole number cut toward
  // zero or a decimal; what does not read is empty or 0. `row` must be an object.
  static ProductItem fromJson(const Json& row);
  // Every field but the category, in the backend's order; dates as ISO-8601 or null.
  Json toJson() const;

  // The five categories a product is filed under, in the order they are offered.
  static const QStringList& categories();
  // The list's filter value that stands for every category.
  static const QString& allCategories();
  // A new product's category.
  static const QString& defaultCategory();
  // The translation key a category value is shown by; a value outside the table is its
  // own key.
  static QString categoryLabelKey(const QString& category);
};
