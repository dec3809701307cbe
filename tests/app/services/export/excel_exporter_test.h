#pragma once

#include <QObject>

// Workbooks of any records: the cell each value becomes, the file as LibreOffice reads
// it back, the folder dialog, and a file name that cannot leave the chosen folder.
class ExcelExporterTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldConvertEachValueToItsCell_data();
  void shouldConvertEachValueToItsCell();
  void shouldBeReadBackBySpreadsheets();
  void shouldRefuseNoRowsBeforeAskingForAFolder();
  void shouldWriteNothingWhenTheFolderIsNotChosen();
  void shouldKeepTheFileInTheChosenFolder_data();
  void shouldKeepTheFileInTheChosenFolder();
  void shouldReplaceAnEarlierFileOnlyWithACompleteOne();
};
