#pragma once

#include <QString>

// The stock item that carries a scanned code, as a sale line needs it.
struct BarcodeSearchResult {
  QString id;
  // "product", "frame", "contact_lens" or "lens".
  QString type;
  QString name;
  // The unit price, 0 when the item has none.
  double price = 0;

  bool operator==(const BarcodeSearchResult&) const = default;
};
