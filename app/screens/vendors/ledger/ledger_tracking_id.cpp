/*
 * Draws bill numbers from the global generator or a given one; bounded() excludes 100000.
 */
#include "screens/vendors/ledger/ledger_tracking_id.h"

#include <QRandomGenerator>

QString LedgerTrackingId::next() { return next(*QRandomGenerator::global()); }

QString LedgerTrackingId::next(QRandomGenerator& generator) {
  return QStringLiteral("TRK-") + QString::number(generator.bounded(10000, 100000));
}
