#pragma once

#include <QLabel>

#include "ui/icons.h"

// A dialog's icon: the glyph in a colour over a pale disc of the same colour.
class IconBadge final : public QLabel {
  Q_OBJECT

 public:
  // `tone`: "brand", "danger" or "success".
  IconBadge(ui::Icon icon, const char* tone, QWidget* parent = nullptr);
};
