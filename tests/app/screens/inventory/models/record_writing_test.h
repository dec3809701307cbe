#pragma once

#include <QObject>

// What frames and lenses give back: the backend maps with their key order and their
// stand-ins for absent values, the power texts, and a frame after a stock change.
class RecordWritingTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldWriteTheFrameMapInTheBackendsOrder();
  void shouldWriteTheLensMapWithoutAnEmptyId();
  void shouldShowPowersWithTheirSign_data();
  void shouldShowPowersWithTheirSign();
  void shouldChangeOnlyStockAndUpdateTimeOfACopiedFrame();
};
