#pragma once

#include <QColor>
#include <QPointF>

// How a card of the kits is drawn: its fill, border, corners and one soft shadow; sizes
// are natural (zoom 1).
struct CardLook {
  QColor fill{};
  QColor border{};
  double borderWidth = 1;
  double radius = 16;
  QColor shadow{};
  QPointF shadowOffset{};
  double shadowBlur = 0;
};
