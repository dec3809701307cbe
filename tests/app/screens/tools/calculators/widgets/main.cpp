#include <QApplication>

#include "application_look.h"
#include "build_paths.h"
#include "calc_widgets_tests.h"
#include "l10n/localizer.h"
#include "test_entries.h"

// The calculator kit's widgets and the calculators, shown with the application's look.
ZZ_TEST_ENTRY(calc_widgets_test) {
  QApplication app(argc, argv);
  useApplicationAssets(build_paths::sourceAssetsDir());
  if (!Localizer::instance().load(QStringLiteral("en"))) {
    return 1;
  }
  int failures = 0;
  for (const auto run : {runNumFieldTest, runCalcKitWidgetsTest, runCalculatorScreensTest}) {
    failures += run(argc, argv);
  }
  return failures;
}
