/*
 * Runs the user record tests under a console application and returns their number of failures.
 */
#include <QCoreApplication>
#include <QtTest>

#include "user_record_test.h"
#include "test_entries.h"

ZZ_TEST_ENTRY(session_services_test) {
  QCoreApplication app(argc, argv);
  UserRecordTest userRecord;
  return QTest::qExec(&userRecord, argc, argv);
}
