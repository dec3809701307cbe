#pragma once

#include <QString>

class CalcScope;
class CurrencyProvider;
class QWidget;

// Builds the calculator the registry names by id, afresh with its defaults; null for an
// id the registry does not have. The currency, which may be missing, is for the pricing
// calculator's amounts. Built inside `parent`, its widgets take their style once, where
// they will be shown.
QWidget* buildCalculator(const QString& id, CalcScope& scope, CurrencyProvider* currency, QWidget* parent);
