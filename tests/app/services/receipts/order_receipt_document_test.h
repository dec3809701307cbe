#pragma once

#include <QObject>
#include <QTemporaryDir>

// The order and repair receipt as other programs read it (poppler and zbar): its labels
// and amounts under the shop's tax settings, the rows an order's record gives, sheets
// that go on past one page, the delivery marked when overdue, the WhatsApp and the ZATCA
// QR codes.
class OrderReceiptDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanupTestCase();
  void shouldMakeThePageTheWidthOfThePaper_data();
  void shouldMakeThePageTheWidthOfThePaper();
  void shouldPrintTheLabelsAndAmounts_data();
  void shouldPrintTheLabelsAndAmounts();
  void shouldPrintTheRowsTheRecordGives_data();
  void shouldPrintTheRowsTheRecordGives();
  void shouldGoOnOnAFurtherSheet_data();
  void shouldGoOnOnAFurtherSheet();
  void shouldMarkTheDeliveryOverdueFromTheNextDay_data();
  void shouldMarkTheDeliveryOverdueFromTheNextDay();
  void shouldLinkTheQrCodeToTheShopsWhatsApp_data();
  void shouldLinkTheQrCodeToTheShopsWhatsApp();
  void shouldStateTheInvoiceInTheZatcaCode_data();
  void shouldStateTheInvoiceInTheZatcaCode();
  void shouldRenderAnA5OrderReceipt_data();
  void shouldRenderAnA5OrderReceipt();

 private:
  QString written(const QByteArray& pdf, const QString& name) const;

  QTemporaryDir folder_;
};
