#pragma once

class QWidget;

// The look of the whole application: Fusion with a palette from the ink tone, the Noto
// fonts and the icon font, and the one style sheet at the zoom's scale. A zoom change
// builds the sheet again and applies it to every open window, dialogs included; the
// metric scaler then brings layout spacing and the sizes set in code along.
class Look {
 public:
  // Sets style, palette, fonts and sheet at the current zoom; safe to call again.
  static void install();

  // The factor every size and font is drawn at: 1 is the natural size.
  static double zoom() { return zoom_; }
  static void setZoom(double scale);

  // Draws a subtree at a further factor of the zoom.
  static void setFactor(QWidget* subtree, double factor);
  // The zoom times the factors of the subtrees the widget stands in.
  static double scaleOf(const QWidget* widget);
  // Gives a subtree the sheet of its scale when it has moved or the zoom changed.
  static void refreshFactor(QWidget* subtree);

 private:
  static void applySheets();

  static inline double zoom_ = 1.0;
};
