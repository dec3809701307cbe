#include <QCoreApplication>
#include <QtTest>

#include "customer_form_helpers_test.h"
#include "customer_search_test.h"
#include "eye_data_test.h"
#include "prescription_pairs_test.h"
#include "private_user_folders.h"
#include "test_entries.h"

// The order form model's test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(customer_model_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);

  PrescriptionPairsTest pairs;
  EyeDataTest eyeData;
  CustomerFormHelpersTest helpers;
  CustomerSearchTest search;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&pairs, &eyeData, &helpers, &search}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
