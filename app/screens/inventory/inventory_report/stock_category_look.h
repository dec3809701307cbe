#pragma once

#include <QRgb>
#include <QString>

#include "ui/icons.h"

// The colour and icon of a stock category key across the stock screens; any key but
// "frames", "lenses" and "contact_lenses" looks like "products".
struct StockCategoryLook {
  QRgb color{};
  ui::Icon icon{};

  static StockCategoryLook of(const QString& category);
  // The four keys in the order the screens list them.
  static const QStringList& keys();
};
