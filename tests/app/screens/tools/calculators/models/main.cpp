/*
 * Runs the model and registry suites one after another in one process and returns the sum of their
 * failures, so zero means success. English must load before them, as they compare against English
 * text; if loading fails, no suite runs.
 */
#include <QCoreApplication>

#include "build_paths.h"
#include "calculator_tests.h"
#include "l10n/localizer.h"
#include "test_entries.h"

// The calculators' models and registry, read in English.
ZZ_TEST_ENTRY(calc_models_test) {
  const QCoreApplication app(argc, argv);
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  if (!Localizer::instance().load(QStringLiteral("en"))) {
    return 1;
  }
  int failures = 0;
  for (const auto run : {runCalculatorReferenceTest, runPrescriptionModelsTest, runPrismModelsTest, runLensModelsTest,
                         runContactLensModelsTest, runNearModelsTest, runAcuityAndPricingModelsTest,
                         runCalcRegistryTest}) {
    failures += run(argc, argv);
  }
  return failures;
}
