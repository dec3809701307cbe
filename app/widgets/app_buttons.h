#pragma once

#include <functional>
#include <optional>

#include <QRgb>
#include <QString>

#include "ui/button_look.h"
#include "ui/icons.h"

class KitButton;
class QWidget;

// The optional parts of a primary and of a secondary kit button.
struct AppPrimaryOptions {
  bool busy = false;  // a turning arc in place of label and icon; disabled
  std::optional<QRgb> color{};
  std::optional<ui::Icon> icon{};
};
struct AppSecondaryOptions {
  std::optional<QRgb> color{};
  std::optional<ui::Icon> icon{};
};

// The buttons of the management screens' forms, lists and dialogs. A button without an
// action is disabled.
class AppButtons {
 public:
  // Filled in the colour (the accent unless given) with white content.
  static KitButton* primary(const QString& label, std::function<void()> onPressed, AppPrimaryOptions options = {},
                            QWidget* parent = nullptr);
  // Outlined, its text and icon in the colour (ink unless given).
  static KitButton* secondary(const QString& label, std::function<void()> onPressed, AppSecondaryOptions options = {},
                              QWidget* parent = nullptr);
  // The primary button in the danger colour, for deleting.
  static KitButton* danger(const QString& label, std::function<void()> onPressed,
                           std::optional<ui::Icon> icon = std::nullopt, QWidget* parent = nullptr);
  // A small tinted square with an icon, for a table row's actions.
  static KitButton* rowIcon(ui::Icon icon, QRgb color, std::function<void()> onTap, const QString& tooltip,
                            QWidget* parent = nullptr);

  static ButtonLook primaryLook(QRgb color);
  static ButtonLook secondaryLook(QRgb color);
  static ButtonLook rowIconLook(QRgb color);
};
