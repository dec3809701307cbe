#pragma once

#include <QPushButton>

#include "ui/icons.h"

// One of the card's three action tiles: an icon, a one-line title and subtitle (cut with
// an ellipsis) and a forward arrow. The whole tile is the button.
class WhatsAppActionTile final : public QPushButton {
  Q_OBJECT

 public:
  // `tone`: one of the card sheet's tones ("accent", "unlinked", "warning", ...).
  WhatsAppActionTile(ui::Icon icon, const char* tone, const QString& title, const QString& subtitle,
                     QWidget* parent = nullptr);

  // A push button ignores the layout it holds; this one is as tall as its content.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};
