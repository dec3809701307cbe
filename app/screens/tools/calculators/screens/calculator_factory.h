#pragma once

#include <QString>

class CalcScope;
class QWidget;

// Builds the calculator the registry names by id, afresh with its defaults; null for a
// calculator this build does not have yet.
QWidget* buildCalculator(const QString& id, CalcScope& scope);
