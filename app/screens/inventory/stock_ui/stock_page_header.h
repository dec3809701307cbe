#pragma once

#include <functional>

#include <QList>

#include "ui/band_frame.h"
#include "ui/icons.h"

class ElidedLabel;
class KitButton;

// The dark band at the top of a management page: an optional back arrow, the page's
// icon on a glowing tile, its title over a subtitle, then its actions.
class StockPageHeader final : public BandFrame {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    QString subtitle{};
    ui::Icon icon{};
    std::function<void()> onBack{};
    QList<QWidget*> actions{};
  };

  explicit StockPageHeader(const Params& params, QWidget* parent = nullptr);

  // Null without an action for it.
  KitButton* backButton() const { return back_; }
  ElidedLabel* titleLabel() const { return title_; }
  ElidedLabel* subtitleLabel() const { return subtitle_; }

 private:
  KitButton* back_ = nullptr;
  ElidedLabel* title_;
  ElidedLabel* subtitle_;
};
