#pragma once

#include <QFrame>

// A white panel with rounded corners, lifted off what is behind it by a soft shadow.
class Card final : public QFrame {
  Q_OBJECT

 public:
  enum class Corners { Card, Dialog };
  enum class Edge { Shadow, Border };

  explicit Card(QWidget* parent = nullptr, Corners corners = Corners::Card, Edge edge = Edge::Shadow);
};
