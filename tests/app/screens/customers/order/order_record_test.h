#pragma once

#include <QObject>

// The order record an order form saves: its keys, their order and types, the pairs in
// both encodings, the amounts, and the dates as the backend takes them.
class OrderRecordTest : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void shouldWriteTheGoldenRecord_data();
  void shouldWriteTheGoldenRecord();
  void shouldSettleTheAmounts_data();
  void shouldSettleTheAmounts();
  void shouldReadTypedAmountsInTheUsersLanguage();
  void shouldSaveAnUntouchedOrderWithTheSameMoney_data();
  void shouldSaveAnUntouchedOrderWithTheSameMoney();
  void shouldRefuseAmountsNoFieldTakes_data();
  void shouldRefuseAmountsNoFieldTakes();
  void shouldRefuseAnAgeThatIsNoWholeNumber();
  void shouldSendAnEmptyAgeAsNull();
  void shouldWriteTheSaleAndTheLedgerEntryWithTheirKeys();
  void shouldConvertFormDatesForTheBackend_data();
  void shouldConvertFormDatesForTheBackend();
  void shouldKeepTheStoredQuantityOfEachPair();
  void shouldStartTheNextOrderFromANewFormsPrescription();
};
