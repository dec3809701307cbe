#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// How a tinted box is drawn: a plain or gradient fill (top left to bottom right), an
// optional border, rounded corners.
struct TintLook {
  QColor fill;
  std::optional<QColor> fillEnd{};
  std::optional<QColor> border{};
  double radius = 14;
};

// The rounded, coloured panel behind result tiles, notes, table rows and formula lines.
class TintedBox : public QWidget {
  Q_OBJECT

 public:
  explicit TintedBox(const TintLook& look, QWidget* parent = nullptr);

  // A box tinted lightly in the colour with a border of it, or filled with its gradient.
  static TintLook light(QRgb color);
  static TintLook filled(QRgb color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TintLook look_;
};
