#pragma once

#include <QPushButton>

// A button whose content is a row of other widgets (icon, title, chevron) laid out on
// it; it asks for the room that row needs, wrapped titles included.
class RowButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit RowButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
};
