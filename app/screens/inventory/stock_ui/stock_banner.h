#pragma once

#include <QRgb>

#include "ui/decorated_frame.h"
#include "ui/icons.h"

class QLabel;

// A tinted line of information across a page: the icon and the text, wrapped as needed,
// in a darker shade of the banner's colour.
class StockBanner final : public DecoratedFrame {
  Q_OBJECT

 public:
  StockBanner(const QString& text, ui::Icon icon, QRgb color, QWidget* parent = nullptr);

  QLabel* textLabel() const { return text_; }

 private:
  QLabel* text_;
};
