#pragma once

#include <functional>


#include "screens/inventory/lenses/list/lens_list_actions.h"
#include "screens/inventory/models/lens_model.h"

class AppDialog;
class CurrencyProvider;

// The read-only details of a lens line, with its ways to a stock change and to the lens
// form. Built once from the line given; only the currency symbol follows changes.
class LensViewDialog {
 public:
  // Opens the dialog over `context` and returns at once; `onUpdated` runs after a stock
  // change taken or kept for the next sync, or an edit saved, from it.
  static AppDialog* open(QWidget* context, const LensModel& lens, const CurrencyProvider* currency,
                         const LensListActions& actions, std::function<void()> onUpdated);

 private:
  static QWidget* body(const LensModel& lens, const CurrencyProvider* currency);
};
