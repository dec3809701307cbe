#pragma once

#include <QFrame>

#include "ui/card_look.h"

// A card drawn from its look. The shadow is painted by the card itself, inside a margin
// it keeps around its body, rather than by a graphics effect: an effect would render
// everything on the card again, a whole table with it, on each repaint.
class DecoratedFrame : public QFrame {
  Q_OBJECT

 public:
  explicit DecoratedFrame(const CardLook& look, QWidget* parent = nullptr);

  const CardLook& look() const { return look_; }
  // The card's body within the widget, without the shadow's margin.
  QRectF body() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void keepShadowRoom();

  CardLook look_;
};
