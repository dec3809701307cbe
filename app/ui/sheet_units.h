#pragma once

#include <QRgb>
#include <QString>

// The pieces every rule of the style sheet is written with.
namespace ui::sheet {

// A colour as the sheet writes it, at `alphaPercent` of its opacity.
QString css(QRgb rgb, int alphaPercent = 100);
QString darker(QRgb rgb, int factor = 115);
QString lighter(QRgb rgb, int factor = 135);

// Sizes at the sheet's scale, never below one pixel so hairlines stay visible.
class Sizes {
 public:
  explicit Sizes(double scale) : scale_(scale) {}
  QString operator()(double natural) const;
  // A square box of `natural` pixels.
  QString square(double natural) const;

 private:
  double scale_;
};

// The icon font first; the text fonts after it for any character it lacks.
QString iconFonts();

}  // namespace ui::sheet

class QWidget;

namespace ui {

// Sets a state the style sheet selects on ("focused", "invalid") and has the widget drawn
// again by it: a changed property reaches the look only when the widget is polished anew.
void markState(QWidget* widget, const char* state, bool on);

}  // namespace ui
