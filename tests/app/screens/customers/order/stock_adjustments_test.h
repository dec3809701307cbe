#pragma once

#include <QObject>

// What an edited order gives back to stock and takes from it.
class StockAdjustmentsTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldAdjustOnlyExchangedItems_data();
  void shouldAdjustOnlyExchangedItems();
  void shouldAdjustTheFrameThenTheRightThenTheLeftLens();
};
