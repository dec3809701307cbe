#pragma once

#include <QObject>

// The pairs of glasses of an order record in both encodings, with the older writers'
// quirks; the lens texts, the amounts and the order form's cart items.
class PrescriptionPairsTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadThePairsOfARecord_data();
  void shouldReadThePairsOfARecord();
  void shouldKeepTextsAndIdsInPlaceThroughTheOlderColumns();
  void shouldWriteEachPairOfTheList();
  void shouldSplitALensText_data();
  void shouldSplitALensText();
  void shouldParseAmounts_data();
  void shouldParseAmounts();
  void shouldFormatAmountsForInput_data();
  void shouldFormatAmountsForInput();
  void shouldCarryTheQuantityThroughTheCart();
  void shouldReadACartItemsPriceAsKnownUnlessFalse();
};
