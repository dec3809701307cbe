#pragma once

#include <QObject>

// The CSV files of the list exports, byte for byte: quoting, line ends, the numbers'
// text, and the guard that keeps a spreadsheet from running a field as a formula.
class CsvWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldQuoteOnlyFieldsThatNeedIt_data();
  void shouldQuoteOnlyFieldsThatNeedIt();
  void shouldKeepFormulasFromRunning_data();
  void shouldKeepFormulasFromRunning();
  void shouldWriteRealsWithADecimalPoint_data();
  void shouldWriteRealsWithADecimalPoint();
  void shouldSeparateLinesWithCrLfAndEndWithout();
  void shouldGuardEveryTextColumnAndKeepNumberColumnsNumbers();
  void shouldWriteEachFieldAsItsKindSaysAfterTheMark();
  void shouldReplaceTheFileWhole();
  void shouldLeaveNothingWhenTheFileCannotBeWritten();
};
