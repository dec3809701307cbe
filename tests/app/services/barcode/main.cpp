#include <QDir>
#include <QGuiApplication>
#include <QtTest>

#include "build_paths.h"
#include "label_document_test.h"
#include "label_rules_test.h"
#include "test_entries.h"

// The barcode labels' test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(barcode_labels_test) {
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());

  LabelRulesTest rules;
  LabelDocumentTest document;
  int failures = 0;
  for (QObject* test : std::initializer_list<QObject*>{&rules, &document}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
