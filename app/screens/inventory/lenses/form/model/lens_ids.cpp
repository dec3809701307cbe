/*
 * Hands out id blocks by moving one in-memory mark forward, so blocks from one instance do not
 * overlap.
 */
#include "screens/inventory/lenses/form/model/lens_ids.h"

#include <algorithm>

#include <QDateTime>

LensIds& LensIds::shared() {
  static LensIds ids;
  return ids;
}

qint64 LensIds::reserve(qint64 count, qint64 nowMsecs) {
  const qint64 first = std::max(nowMsecs, last_ + 1);
  // A count below 1 still uses one id. With last_ 1005, now 1000 and count 3, first is 1006 and
  // last_ becomes 1008.
  last_ = first + std::max<qint64>(count, 1) - 1;
  return first;
}

qint64 LensIds::reserve(qint64 count) { return reserve(count, QDateTime::currentMSecsSinceEpoch()); }
