#pragma once

#include <QWidget>

#include "ui/icons.h"

class QLabel;

// What a list or chart shows when it has nothing: a faint icon over a short centred
// text, at the top of the room it is given.
class StockEmpty final : public QWidget {
  Q_OBJECT

 public:
  StockEmpty(const QString& text, ui::Icon icon, QWidget* parent = nullptr);

  QLabel* textLabel() const { return text_; }

 private:
  QLabel* text_;
};
