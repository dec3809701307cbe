#pragma once

#include <QObject>

// How frames and lenses read backend rows: every kind of field with the values older
// writers stored, dates with and without a zone, and the one value that fails a row.
class RecordReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadEachKindOfFieldLeniently_data();
  void shouldReadEachKindOfFieldLeniently();
  void shouldStampTheCurrentTimeForAMissingOrUnreadableDate_data();
  void shouldStampTheCurrentTimeForAMissingOrUnreadableDate();
  void shouldPreferTheGivenLensIdEvenWhenEmpty();
  void shouldLeaveAbsentOptionalLensFieldsAbsent();
};
