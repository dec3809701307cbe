/*
 * Splits a sale's remarks into the note and the advance amount and date that are written behind it
 * as markers. The two holds functions only test for markers, while read takes the text apart.
 */
#include "services/receipts/sale_advance_markers.h"

#include <QStringList>

namespace {

const QString kPaid = QStringLiteral("ADV_PAID:");
const QString kAmount = QStringLiteral("ADV_AMT:");
const QString kDate = QStringLiteral("ADV_DATE:");

// Works on its own copy of the segment, so the caller's list is unchanged.
QString without(QString segment, const QString& marker) { return segment.remove(marker).trimmed(); }

bool isMarker(const QString& segment) {
  return segment.contains(kPaid) || segment.contains(kAmount) || segment.contains(kDate);
}

}  // namespace

bool SaleAdvanceMarkers::holdsAdvance(const QString& remarks) {
  return remarks.contains(kPaid) || remarks.contains(kAmount);
}

bool SaleAdvanceMarkers::holdsEarlierAdvance(const QString& remarks) { return remarks.contains(kAmount); }

SaleAdvanceMarkers SaleAdvanceMarkers::read(const QString& remarks) {
  SaleAdvanceMarkers markers;
  // Without an amount marker the remarks are kept whole, even if they contain a "|" or a date
  // marker.
  if (!holdsAdvance(remarks)) {
    markers.remarks = remarks;
    return markers;
  }
  const QStringList segments = remarks.split(u'|');
  // Remarks of markers alone have no note to show.
  markers.remarks = isMarker(segments.first()) ? QString() : segments.first().trimmed();
  // "Blue frame | ADV_PAID:500 | ADV_DATE:01/02/2024" gives the note "Blue frame", the amount
  // "500" and the date "01/02/2024".
  for (const QString& segment : segments) {
    if (segment.contains(kPaid)) {
      markers.advanceAmount = without(segment, kPaid);
    } else if (segment.contains(kAmount)) {
      markers.advanceAmount = without(segment, kAmount);
    }
    if (segment.contains(kDate)) {
      markers.advanceDate = without(segment, kDate);
    }
  }
  return markers;
}
