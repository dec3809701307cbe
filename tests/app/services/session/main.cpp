#include <QCoreApplication>
#include <QtTest>

#include "user_record_test.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  UserRecordTest userRecord;
  return QTest::qExec(&userRecord, argc, argv);
}
