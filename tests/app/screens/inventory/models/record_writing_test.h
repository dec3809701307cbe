#pragma once

#include <QObject>

// What frames and lenses give back: the backend maps with their key order and their
// stand-ins for absent values, the power texts, a frame after a stock change, dates with
// and without a zone, and the blank records.
class RecordWritingTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldWriteTheFrameMapInTheBackendsOrder();
  void shouldWriteTheLensMapWithoutAnEmptyId();
  void shouldShowPowersWithTheirSign_data();
  void shouldShowPowersWithTheirSign();
  void shouldChangeOnlyStockAndUpdateTimeOfACopiedFrame();
  void shouldWriteATimeWithAZoneAsTheSameInstantInUtc_data();
  void shouldWriteATimeWithAZoneAsTheSameInstantInUtc();
  void shouldStartABlankRecordEmptyWithTheDatesNow_data();
  void shouldStartABlankRecordEmptyWithTheDatesNow();
  void shouldGiveTheBlankLensEmptyTextsRatherThanNone();
};
