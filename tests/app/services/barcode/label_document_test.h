#pragma once

#include <QObject>
#include <QTemporaryDir>

// Labels as other programs read them: the PDF's pages and their sizes (pdfinfo), texts
// (pdftotext), fonts (pdffonts), and the barcode drawn and decoded (pdftoppm, zbarimg);
// the printed labels through a printer that writes PDF files.
class LabelDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldLayOutEveryLabelPage_data();
  void shouldLayOutEveryLabelPage();
  void shouldKeepThePriceWholeBesideALongName();
  void shouldPrintAnArabicNameInTheArabicFont();
  void shouldPrintTheSavedLabelsUnderTheJobName();
  void shouldPrintNothingWhenThePrintIsCancelled();
  void shouldRefuseLabelsItCannotDraw_data();
  void shouldRefuseLabelsItCannotDraw();
  void shouldExplainEveryRefusalInEveryLanguage();

 private:
  QTemporaryDir folder_;
};
