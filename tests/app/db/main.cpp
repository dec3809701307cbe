#include <QCoreApplication>
#include <QtTest>

#include "database_helper_test.h"
#include "local_schema_test.h"
#include "pos_local_store_test.h"
#include "sqlite_wrapper_test.h"
#include "test_entries.h"

// The database layer's test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(database_test) {
  QCoreApplication app(argc, argv);
  // Names the application-support folder, which test mode keeps apart from the user's.
  QCoreApplication::setOrganizationName(QStringLiteral("zz-database-test"));
  QCoreApplication::setApplicationName(QStringLiteral("database_test"));

  SqliteWrapperTest wrapper;
  LocalSchemaTest schema;
  DatabaseHelperTest helper;
  PosLocalStoreTest store;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&wrapper, &schema, &helper, &store}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
