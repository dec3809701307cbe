#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/product_item.h"
#include "screens/inventory/products/model/product_form_values.h"

// The product form without its widgets: what it starts from, the checks made when
// saving (the message key of each field that fails) and the body it sends.
class ProductFormRules {
 public:
  using Json = nlohmann::ordered_json;
  enum class Field { Name, PurchasePrice, SellingPrice, Quantity };

  // What the list hands the edit page: every field the page writes back.
  static Json editMap(const ProductItem& item);
  // Empty for a new product (an empty or null map); the map's values for an edited one.
  // A category outside the five leaves the default.
  static ProductFormValues startingValues(const Json& map);

  // A blank name; prices and a quantity that were typed but do not read (a thousands
  // comma, a currency sign, 2.5 units). Empty entries save 0.
  static QMap<Field, QString> fieldErrors(const ProductFormValues& values);

  // "yyyy-MM-dd HH:mm:ss" in the time's own zone, unconverted.
  static QString toMySQLDate(const QDateTime& moment);
  // A new product's id: the milliseconds since 1970, "_" and `random` (0 to 9998).
  static QString newId(qint64 millisecondsSinceEpoch, int random);
  // The "created_at" an edit sends back: a date-time the map holds as written, else the
  // map's text; null when the map has none.
  static Json editedCreatedAt(const Json& map);

  struct Stamp {
    QString id;
    QString userId;
    QString barcode;
    Json createdAt;
    // The time of the save, as toMySQLDate writes it.
    QString now;
  };
  // The 18 keys sent, in the backend's order.
  static Json body(const ProductFormValues& values, const Stamp& stamp);
};
