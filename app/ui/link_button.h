#pragma once

#include <QPushButton>

// A button that reads as a link: bold text in the application's red, underlined while
// the pointer is over it (always, when `underlined`).
class LinkButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit LinkButton(QWidget* parent = nullptr, bool underlined = false);
};
