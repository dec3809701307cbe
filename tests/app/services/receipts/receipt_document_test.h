#pragma once

#include <QObject>
#include <QTemporaryDir>

// The receipt document as PDF readers see it: its page sizes, its text in English and
// Arabic, and its pictures.
class ReceiptDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanupTestCase();
  void shouldMakeThePageTheSizeOfThePaper_data();
  void shouldMakeThePageTheSizeOfThePaper();
  void shouldGrowARollWithWhatIsOnIt();
  void shouldShowTheNameAndTheMoney_data();
  void shouldShowTheNameAndTheMoney();
  void shouldLeaveOutTheRepairBoxForAPrescription();
  void shouldRenderTheRollAndThePage_data();
  void shouldRenderTheRollAndThePage();
  void shouldPrintAnOrdersGlassesEyesAndMoney_data();
  void shouldPrintAnOrdersGlassesEyesAndMoney();
  void shouldRenderAnOrderOnTheRollAndThePage_data();
  void shouldRenderAnOrderOnTheRollAndThePage();

 private:
  QString written(const QByteArray& pdf, const QString& name) const;

  QTemporaryDir folder_;
};
