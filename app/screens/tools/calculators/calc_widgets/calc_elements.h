#pragma once

#include <QList>
#include <QRgb>
#include <QString>

#include "ui/icons.h"

class QWidget;

// The small layout and note elements the calculators are assembled from. Each answers
// a new widget without a parent; the caller places it.
namespace calc_elements {

// A field's label: one line, cut with an ellipsis.
QWidget* fieldLabel(const QString& text);
// Side by side, top-aligned, child i taking flex[i] shares of the width (1 each when empty).
QWidget* fieldRow(const QList<QWidget*>& children, const QList<int>& flex = {});
// Tiles side by side in equal widths, all as tall as the tallest.
QWidget* tileRow(const QList<QWidget*>& tiles);
// A chip naming an eye or a lens, then a thin line in its colour to the row's end.
QWidget* eyeHeading(const QString& text, QRgb color, ui::Icon icon);
// A tinted box with an icon and a sentence that may hold ltr runs.
QWidget* infoNote(const QString& text, QRgb color, ui::Icon icon);
// What the results column shows while a required input is empty.
QWidget* emptyResult();
// A card with a section title above the child.
QWidget* sectionCard(const QString& title, ui::Icon icon, QWidget* child);

}  // namespace calc_elements
