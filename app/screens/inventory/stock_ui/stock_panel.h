#pragma once

#include <QMargins>
#include <QPointer>
#include <QRgb>

#include "ui/decorated_frame.h"
#include "ui/icons.h"

class ElidedLabel;

// A titled card: a tinted icon tile, the title with an optional subtitle and an optional
// element at the end of the header, then the panel's content across its width.
class StockPanel : public DecoratedFrame {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    ui::Icon icon{};
    QRgb color{};
    QWidget* child = nullptr;
    QString subtitle{};
    QPointer<QWidget> trailing{};
    QMargins padding{16, 14, 16, 16};
  };

  explicit StockPanel(const Params& params, QWidget* parent = nullptr);

  ElidedLabel* titleLabel() const { return title_; }
  // Null without a subtitle.
  ElidedLabel* subtitleLabel() const { return subtitle_; }

 private:
  ElidedLabel* title_;
  ElidedLabel* subtitle_ = nullptr;
};
