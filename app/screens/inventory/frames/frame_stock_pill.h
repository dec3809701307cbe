#pragma once

#include <QRgb>

#include "screens/inventory/models/frame_model.h"

class AppPill;
class QWidget;

// The pill of a frame's stock: red "out of stock", amber "low stock: n", else green with
// the quantity (followed by "in stock" where there is room for the word). Its figures
// read left to right in a right-to-left page too.
class FrameStockPill {
 public:
  static AppPill* make(const FrameModel& frame, bool withWord, QWidget* parent = nullptr);
  static QString text(const FrameModel& frame, bool withWord);
  static QRgb color(const FrameModel& frame);
};
