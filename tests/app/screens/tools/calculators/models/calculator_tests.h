#pragma once

// The calculator test classes, run one after the other by main.
int runCalculatorReferenceTest(int argc, char** argv);
int runPrescriptionModelsTest(int argc, char** argv);
int runPrismModelsTest(int argc, char** argv);
int runLensModelsTest(int argc, char** argv);
int runContactLensModelsTest(int argc, char** argv);
int runNearModelsTest(int argc, char** argv);
int runAcuityAndPricingModelsTest(int argc, char** argv);
int runCalcRegistryTest(int argc, char** argv);
