#pragma once

#include <QString>

// What a sale's remarks carry besides the note: the order and repair desks end them in
// " | "-separated markers, "ADV_PAID:" with an advance deposit, "ADV_AMT:" with the
// advance taken earlier on a balance clearance and "ADV_DATE:" with its date.
struct SaleAdvanceMarkers {
  // The note before the first "|" when there are advance markers (none when the
  // remarks start with a marker), else the whole remarks.
  QString remarks;
  // As written after its marker; "0" and "N/A" when the remarks carry none.
  QString advanceAmount = QStringLiteral("0");
  QString advanceDate = QStringLiteral("N/A");

  // Whether the remarks carry an advance amount at all.
  static bool holdsAdvance(const QString& remarks);
  // Whether they carry the advance taken earlier, as a balance clearance does.
  static bool holdsEarlierAdvance(const QString& remarks);
  // A later segment overrides an earlier one.
  static SaleAdvanceMarkers read(const QString& remarks);
};
