#pragma once

#include <qcoro/qcorotask.h>

class AppDialog;
class QWidget;

// Asks, before a sale is saved, whether its receipt should be printed afterwards.
class SalePrintQuestion {
 public:
  static constexpr const char* kObjectName = "salePrintQuestion";
  static constexpr const char* kYesName = "salePrintYes";
  static constexpr const char* kNoName = "salePrintNo";

  // True only for "Yes, Print"; "No" and a dialog closed without an answer are false.
  static QCoro::Task<bool> ask(QWidget* parent);

 private:
  static AppDialog* open(QWidget* parent);
};
