#pragma once

#include <QRgb>

#include "screens/inventory/models/frame_model.h"

class AppPill;
class QWidget;

// The pill of a frame's stock: red "out of stock", amber "low stock: n", else green with
// the quantity (followed by "in stock" where there is room for the word). With changes
// still held in the outbox (`held`), the stock they will make and the part they are
// ("10 (+5 pending)"), coloured by that stock. Its figures read left to right in a
// right-to-left page too.
class FrameStockPill {
 public:
  static AppPill* make(const FrameModel& frame, bool withWord, QWidget* parent = nullptr);
  static QString text(const FrameModel& frame, bool withWord, qint64 held = 0);
  static QRgb color(const FrameModel& frame, qint64 held = 0);
};
