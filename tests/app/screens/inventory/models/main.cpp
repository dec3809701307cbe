#include <QCoreApplication>
#include <QtTest>

#include "record_reading_test.h"
#include "record_writing_test.h"
#include "test_entries.h"

// The record test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(inventory_models_test) {
  // Local times of a zone with summer time, so that an hour the clock skips exists.
  qputenv("TZ", "Europe/Berlin");
  QCoreApplication app(argc, argv);

  RecordReadingTest reading;
  RecordWritingTest writing;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&reading, &writing}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
