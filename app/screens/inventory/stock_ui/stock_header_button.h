#pragma once

#include <functional>

#include "ui/icons.h"
#include "ui/kit_button.h"

// An action on a page header's dark band: white with ink text when it is the page's main
// action, else a frosted outline with white text. Disabled without an action.
class StockHeaderButton final : public KitButton {
  Q_OBJECT

 public:
  StockHeaderButton(const QString& label, ui::Icon icon, std::function<void()> onPressed, bool primary,
                    QWidget* parent = nullptr);

  static ButtonLook look(bool primary);
};
