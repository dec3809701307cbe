#pragma once

#include <QString>

class CalcScope;
class CurrencyProvider;
class QWidget;

// Builds the calculator the registry names by id, afresh with its defaults; null for an
// id the registry does not have. The currency, which may be missing, is for the pricing
// calculator's amounts.
QWidget* buildCalculator(const QString& id, CalcScope& scope, CurrencyProvider* currency);
