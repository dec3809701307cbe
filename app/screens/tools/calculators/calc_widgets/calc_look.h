#pragma once

#include <QColor>
#include <QRgb>
#include <QString>

#include "models/calc_category.h"
#include "ui/icons.h"

class QLabel;
class QWidget;

// What every calculator element shares: the category accents and icons, coloured text,
// and numbers that read left to right in every language.
namespace calc_look {

QRgb categoryColor(CalcCategory category);
ui::Icon categoryIcon(CalcCategory category);
// The icon of a calculator of the registry, by its id.
ui::Icon calculatorIcon(const QString& id);

// A label in a type role of the style sheet, drawn in the colour.
QLabel* label(const QString& text, const char* role, QColor color, QWidget* parent = nullptr);
// The label's text in the colour, whatever the style sheet says.
void setTextColor(QWidget* widget, QColor color);
// A number, power or formula stays left to right (otherwise "-1.25" shows as "1.25-" in
// Arabic) while it stands on the reading side of its box.
// Labels that paint their own text (FitLabel) lay it out in the application's direction
// whatever their own, so the text carries left-to-right marks as well.
void keepLeftToRight(QLabel* label);
// The reading side's horizontal alignment as an absolute one, for left-to-right widgets
// that still start where the page's text starts.
Qt::Alignment readingSide();

}  // namespace calc_look
