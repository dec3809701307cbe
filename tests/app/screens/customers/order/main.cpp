#include <QCoreApplication>
#include <QtTest>

#include "order_form_rules_test.h"
#include "order_loading_test.h"
#include "order_pairs_test.h"
#include "order_record_test.h"
#include "private_user_folders.h"
#include "stock_adjustments_test.h"
#include "test_entries.h"

// The order form model's test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(order_form_model_test) {
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);

  OrderRecordTest record;
  OrderLoadingTest loading;
  OrderPairsTest pairs;
  StockAdjustmentsTest stock;
  OrderFormRulesTest rules;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&record, &loading, &pairs, &stock, &rules}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
