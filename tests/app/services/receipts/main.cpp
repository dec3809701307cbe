/*
 * Runs four test classes one after another in a single process, with one application, time zone
 * and set of asset paths, and returns the sum of their failures.
 */
#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "order_receipt_document_test.h"
#include "order_receipt_rules_test.h"
#include "receipt_document_test.h"
#include "receipts_test.h"
#include "test_entries.h"

ZZ_TEST_ENTRY(receipts_test) {
  // Stored times are shown in local time; the tables are written for UTC+5.
  qputenv("TZ", "Asia/Karachi");
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  // qExec() returns how many tests failed, so later classes still run after a failure and 0 means
  // that all passed.
  int failed = 0;
  ReceiptsTest rules;
  failed += QTest::qExec(&rules, argc, argv);
  OrderReceiptRulesTest order;
  failed += QTest::qExec(&order, argc, argv);
  ReceiptDocumentTest document;
  failed += QTest::qExec(&document, argc, argv);
  OrderReceiptDocumentTest printed;
  failed += QTest::qExec(&printed, argc, argv);
  return failed;
}
