#pragma once

#include <optional>

#include "ui/pill.h"

// A status pill of the management screens: a pale fill and border of the colour, the
// text in a darker shade of it.
class AppPill final : public Pill {
  Q_OBJECT

 public:
  AppPill(const QString& text, QRgb color, std::optional<ui::Icon> icon = std::nullopt, QWidget* parent = nullptr);

  static PillLook look();
};
