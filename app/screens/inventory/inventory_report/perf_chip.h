#pragma once

#include <functional>
#include <optional>

#include <QRgb>
#include <QString>

#include "ui/icons.h"

class KitButton;

// A filter chip of the performance report: filled with its colour and white when
// selected, white with a light border and dark text otherwise.
class PerfChip {
 public:
  static KitButton* make(const QString& label, QRgb color, bool selected, std::optional<ui::Icon> icon,
                         std::function<void()> onTap);
};
