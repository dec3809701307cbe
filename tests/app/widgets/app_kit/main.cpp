/*
 * Starts one QApplication with the application's assets and the English texts, then runs four test
 * classes in it and returns the sum of their results.
 */
#include <QApplication>
#include <QtTest>

#include "app_controls_test.h"
#include "app_dialog_test.h"
#include "app_field_grid_test.h"
#include "app_table_test.h"
#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "test_entries.h"

// The management kit's test classes, run one after the other as one test program.
ZZ_TEST_ENTRY(app_kit_test) {
  QApplication app(argc, argv);
  useApplicationAssets(build_paths::sourceAssetsDir());
  Localizer::instance().load(QStringLiteral("en"));

  AppControlsTest controls;
  AppFieldGridTest grid;
  AppDialogTest dialog;
  AppTableTest table;
  int failures = 0;
  // QTest::qExec returns zero for a class that passes, so the program ends with zero only when all
  // four do.
  for (QObject* test : std::initializer_list<QObject*>{&controls, &grid, &dialog, &table}) {
    failures += QTest::qExec(test, argc, argv);
  }
  return failures;
}
