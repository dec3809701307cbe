#pragma once

#include <functional>

#include <QString>

#include "services/stock/stock_item_brief.h"

class QWidget;

// One stock item in a hub panel or dialog: a dot in its category's colour, its name over a
// second line (by default the category), and a figure at the end. A tap runs `onTap`.
class StockItemRow {
 public:
  struct Params {
    QString sub{};  // empty for the category's label
    QString trailing{};  // numbers already isolated for right-to-left text
    const char* trailingTone = "ink";
  };

  static QWidget* build(const StockItemBrief& item, const Params& params, std::function<void()> onTap,
                        QWidget* parent = nullptr);
};
