#pragma once

#include <QLabel>

#include "ui/icons.h"

// One glyph of the icon font shown as text, so the style sheet gives it its size and
// colour and the zoom reaches it like any text.
class IconLabel final : public QLabel {
  Q_OBJECT

 public:
  // `size`: "small", "medium", "large" or "hero"; `tone`: a text tone of the style sheet.
  IconLabel(ui::Icon icon, const char* size, const char* tone, QWidget* parent = nullptr);

  void setIcon(ui::Icon icon);
};
