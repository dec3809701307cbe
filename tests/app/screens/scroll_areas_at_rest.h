#pragma once

#include <QStringList>

class QWidget;

// The shown scroll areas under `root` that have not come to rest, one line each: one whose
// content, which follows the viewport's width, is of another width, or whose scroll bar is
// shown over nothing to scroll (or hidden over something). Empty when all have.
QStringList scrollAreasNotAtRest(const QWidget* root);
