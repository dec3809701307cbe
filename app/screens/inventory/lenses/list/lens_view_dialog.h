#pragma once

#include <functional>

#include <QString>

#include "screens/inventory/models/lens_model.h"

class AppDialog;
class CurrencyProvider;
class QWidget;

// The read-only details of a lens line, with its ways to a stock change and to the lens
// form. Built once from the line given; only the currency symbol follows changes.
class LensViewDialog {
 public:
  // Opens the dialog over `context` and returns at once. Its stock change and edit close
  // it and hand the list the row action of the same name ("stock", "edit"), so that they
  // run and report as the table's own buttons do.
  static AppDialog* open(QWidget* context, const LensModel& lens, const CurrencyProvider* currency,
                         std::function<void(const QString& action)> onAction);

 private:
  static QWidget* body(const LensModel& lens, const CurrencyProvider* currency);
};
