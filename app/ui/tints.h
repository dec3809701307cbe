#pragma once

#include <QColor>
#include <QRgb>

// The tints the kits derive from one colour, so a caller's accent yields its own fills,
// borders and darker text.
namespace ui {

// The colour at `percent` of its opacity.
QColor withAlpha(QRgb color, double percent);
// The colour moved `percent` of the way toward `target`, each channel linearly.
QColor mixed(QRgb color, QRgb target, double percent);
QColor towardWhite(QRgb color, double percent);
QColor towardBlack(QRgb color, double percent);

}  // namespace ui
