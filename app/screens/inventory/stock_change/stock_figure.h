#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// The small texts a stock preview is made of: a caption over a figure, a toned figure,
// the arrow from the stock before to the stock after.
class StockFigure {
 public:
  // A word-wrapped text in one of the style's roles ("caption", "heading", …).
  static QLabel* text(const QString& text, const char* role, QWidget* parent);
  // Colours `label` by one of the style's tones ("success", "danger", …).
  static void setTone(QLabel* label, const char* tone);
  // `caption` over an empty figure in `role`, both aligned by `alignment`; the figure
  // goes into `value`.
  static QWidget* column(const QString& caption, const char* role, Qt::Alignment alignment, QLabel*& value);
  // "→", or "←" when the language reads right to left.
  static QLabel* arrow(const char* role, QWidget* parent);
};
