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
  // The list's pill: the count itself when in stock. With changes still held in the
  // outbox, the stock they will make and the part they are ("10 (+5 pending)").
  static ProductStockLook inList(qint64 quantity, qint64 held = 0);
  // The details' pill: "In stock: n" when in stock.
  static ProductStockLook inDetails(qint64 quantity);
};
