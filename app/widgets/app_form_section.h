#pragma once

#include <QPointer>
#include <QRgb>

#include "screens/inventory/stock_ui/stock_panel.h"

class AppPill;

// A titled card around a part of a form: the stock kit's panel with a pill at the end of
// its header and a little more room inside.
class AppFormSection final : public StockPanel {
  Q_OBJECT

 public:
  struct Params {
    QString title{};
    ui::Icon icon{};
    QWidget* child = nullptr;
    QString subtitle{};
    QRgb color{};
    QPointer<AppPill> trailing{};
  };

  explicit AppFormSection(const Params& params, QWidget* parent = nullptr);
};
