#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/frame_model.h"

class AppDialog;
class QWidget;

// The read-only details of a frame, with its way to the frame form and to a stock
// change. Built once from the frame given.
class FrameDetailsDialog {
 public:
  // Opens the dialog over `context` and returns at once; `onUpdated` runs after an edit
  // saved or a stock change made from it.
  static AppDialog* viewFrame(QWidget* context, FrameServices services, const FrameModel& frame,
                              std::function<void()> onUpdated);

  // The stock dialog for the frame, then its change sent with the details' rules and told.
  static QCoro::Task<> updateFrameStock(QWidget* context, FrameServices services, FrameModel frame,
                                        std::function<void()> onUpdated);

  // "5/3/2024": day, month and year without leading zeros.
  static QString dayText(const QDateTime& time);
  // The symbol, a blank and the amount with two decimals and no grouping.
  static QString money(const CurrencyProvider* currency, double amount);

 private:
  static QWidget* body(const FrameServices& services, const FrameModel& frame);
};
