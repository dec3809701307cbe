#include <QCoreApplication>
#include <QtTest>

#include "csv_writer_test.h"
#include "excel_exporter_test.h"
#include "test_entries.h"

// The list exports' test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(export_test) {
  QCoreApplication app(argc, argv);

  CsvWriterTest csv;
  ExcelExporterTest excel;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&csv, &excel}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
