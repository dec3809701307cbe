/*
 * Runs two QTest suites under one application and adds their failure counts.
 */
#include <QCoreApplication>

#include "zoduza_math_tests.h"
#include "test_entries.h"

ZZ_TEST_ENTRY(zoduza_math_test) {
  const QCoreApplication app(argc, argv);
  return runZoduzaMathReferenceTest(argc, argv) + runZoduzaMathEdgeTest(argc, argv);
}
