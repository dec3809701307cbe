#pragma once

#include <optional>

#include <QRgb>
#include <QString>

#include "ui/icons.h"

// The pill a product's stock is shown by, in the list and in its details.
struct ProductStockLook {
  QString text;
  QRgb color;
  std::optional<ui::Icon> icon;

  // Out of stock in red, a few in amber with the count, else green with `inStockText`.
  static ProductStockLook of(qint64 quantity, const QString& inStockText);
  // The list's pill: the count itself when in stock.
  static ProductStockLook inList(qint64 quantity);
  // The details' pill: "In stock: n" when in stock.
  static ProductStockLook inDetails(qint64 quantity);
};
