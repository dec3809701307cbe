#pragma once

#include <QString>

#include "screens/customers/order/lookups/lens_catalog.h"
#include "screens/inventory/models/frame_model.h"

// One row of a picker's list as it reads: its two lines and how its stock is marked.
// Stock never blocks a choice; the marks only tell.
struct PickerRow {
  enum class Mark { OutOfStock, LowStock, InStock, Suggested };

  QString title;
  QString subtitle;
  Mark mark = Mark::InStock;
  // The subtitle in red: nothing left, or less than nothing.
  bool alarm = false;
  // A frame's row ends with a mark too: the same as its first, a green tick when in stock.
  bool marksBothEnds = false;

  // "Ray-Ban /  RB100" over "Black | Size: 52 | Stock: 7 | Price: 1500.0".
  static PickerRow frame(const FrameModel& frame);
  // "Zeiss / Single Vision" over "SPH: -1.25, CYL: +0.00 | Stock: 3".
  static PickerRow lens(const LensCatalog::Row& row);
  // 0 is out of stock, below 5 (below 0 too) is low, else in stock.
  static Mark stockMark(qint64 quantity);
};
