#pragma once

#include <optional>

#include <QMetaType>

Q_DECLARE_METATYPE(std::optional<double>)

// The kit's and the calculators' widget tests, run one after the other by main.
int runNumFieldTest(int argc, char** argv);
int runCalcKitWidgetsTest(int argc, char** argv);
int runCalculatorScreensTest(int argc, char** argv);
