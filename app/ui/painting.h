#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "ui/icons.h"

class QPainter;
class QWidget;

// What the pieces that paint themselves share: sizes at the widget's zoom, text and icon
// glyphs at a natural size, the busy arc and soft shadows.
namespace ui {

// A natural size at the zoom the widget is drawn at.
double scaled(const QWidget* widget, double natural);
int scaledPixels(const QWidget* widget, double natural);

// The widget's font family at a natural pixel size and CSS weight, at the widget's zoom.
QFont scaledFont(const QWidget* widget, double naturalPixels, int weight);

// The icon's glyph, centred in `box`, `pixels` high.
void paintGlyph(QPainter& painter, const QRectF& box, Icon icon, const QColor& color, double pixels);

// The arc a busy button turns in place of its label; `degrees` is how far it has turned.
void paintSpinner(QPainter& painter, const QRectF& box, int degrees, const QColor& color, double stroke);

// A shadow of `color` around a rounded `body`, moved by `offset`, fading out over half of
// `blur`: the widget keeps that much room around the body.
void paintSoftShadow(QPainter& painter, const QRectF& body, double radius, const QColor& color, QPointF offset,
                     double blur);

// The ring that shows which painted control has the keyboard focus: the accent colour,
// two natural pixels wide, drawn along a rounded `edge`.
void paintFocusRing(QPainter& painter, const QWidget* widget, const QRectF& edge, double radius);

// A rectangle whose two top corners are rounded by `radius`.
QPainterPath topRoundedRect(const QRectF& rect, double radius);

}  // namespace ui
