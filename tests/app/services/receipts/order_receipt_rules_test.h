#pragma once

#include <QObject>

// What an order's receipt reads from its record without a screen: its money under the
// shop's tax settings, its pairs of glasses, its eye examination, the customer's gender
// line, who booked it, whether it is outsourced, and its WhatsApp summary.
class OrderReceiptRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanupTestCase();
  void shouldCountTheOrdersMoney_data();
  void shouldCountTheOrdersMoney();
  void shouldSplitTheGlassesIntoPairs_data();
  void shouldSplitTheGlassesIntoPairs();
  void shouldReadTheEyeExaminationHoweverItWasStored_data();
  void shouldReadTheEyeExaminationHoweverItWasStored();
  void shouldWriteTheGenderLine_data();
  void shouldWriteTheGenderLine();
  void shouldNameWhoBookedTheOrder_data();
  void shouldNameWhoBookedTheOrder();
  void shouldCountOnlyANumberOrTrueAsOutsourced_data();
  void shouldCountOnlyANumberOrTrueAsOutsourced();
  void shouldSendTheOrdersReceiptFiguresWithoutARepairLine();
};
