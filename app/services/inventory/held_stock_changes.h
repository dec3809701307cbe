#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// The stock changes of one kind of item that wait in the outbox, summed by item: what
// the list adds to the stock it read, so that a change kept offline is not made again.
class HeldStockChanges {
 public:
  // The signed changes posted to `adjustPath` (a path such as
  // "/api/inventory/contact-lenses/adjust-stock") and still queued for the signed-in
  // shop, by the item id their body names under `idKey`.
  static QHash<QString, qint64> of(const QString& adjustPath, const char* idKey);
};
