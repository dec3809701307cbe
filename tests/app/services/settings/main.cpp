#include <QCoreApplication>
#include <QtTest>

#include "shop_service_test.h"
#include "tax_calculation_test.h"
#include "tax_service_test.h"
#include "test_entries.h"

// The shop settings' test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(shop_settings_test) {
  QCoreApplication app(argc, argv);

  TaxCalculationTest calculation;
  TaxServiceTest taxService;
  ShopServiceTest shopService;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&calculation, &taxService, &shopService}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
