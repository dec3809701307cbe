#pragma once

#include <QObject>

// The rules of a receipt that need no screen: each paper's page, the layout a page
// gets, stored dates as shown and overdue, the saved file's name, the WhatsApp summary
// and a repair job's money.
class ReceiptsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void shouldGiveEachPaperItsPage_data();
  void shouldGiveEachPaperItsPage();
  void shouldChooseTheLayoutByThePage_data();
  void shouldChooseTheLayoutByThePage();
  void shouldShowStoredDatesInLocalTime_data();
  void shouldShowStoredDatesInLocalTime();
  void shouldBeOverdueFromTheStartOfTheDueDay_data();
  void shouldBeOverdueFromTheStartOfTheDueDay();
  void shouldSuggestASafeFileName_data();
  void shouldSuggestASafeFileName();
  void shouldEndTheChosenPathInPdf_data();
  void shouldEndTheChosenPathInPdf();
  void shouldWriteTheWhatsAppSummaryExactly_data();
  void shouldWriteTheWhatsAppSummaryExactly();
  void shouldSendToTheWhatsAppNumberElseTheContact_data();
  void shouldSendToTheWhatsAppNumberElseTheContact();
  void shouldReadTheMoneyLeniently_data();
  void shouldReadTheMoneyLeniently();
  void shouldWriteAmountsWithTwoDecimals_data();
  void shouldWriteAmountsWithTwoDecimals();
};
