#pragma once

#include <optional>

#include <QMetaType>

// The kit's and the calculators' widget tests, run one after the other by main.
int runNumFieldTest(int argc, char** argv);
int runCalcKitWidgetsTest(int argc, char** argv);
int runCalculatorScreensTest(int argc, char** argv);
