#pragma once

#include <functional>
#include <utility>

#include <QColor>

#include "ui/band_frame.h"
#include "ui/icons.h"

class KitButton;

// The gradient band that caps a till dialog: a frosted tile with the icon, the title
// over the subtitle, an optional element, and a close button only when closing is
// allowed (a busy dialog passes no action). Faint glasses stand behind its top end
// corner, cut by the rounded corners.
class PosDialogHero final : public BandFrame {
  Q_OBJECT

 public:
  struct Params {
    ui::Icon icon{};
    QString title{};
    QString subtitle{};
    std::pair<QColor, QColor> gradient{};
    std::function<void()> onClose{};
    QWidget* trailing = nullptr;
  };

  static constexpr double kCornerRadius = 24;

  explicit PosDialogHero(const Params& params, QWidget* parent = nullptr);

  // Null without an action for it.
  KitButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KitButton* close_ = nullptr;
};
