#pragma once

#include <functional>

#include <QDate>
#include <QString>

class QWidget;

// The one small dialog every date choice of the register opens: a month calendar
// between a first and a last day, a day chosen at the start and an optional help text.
// "ok" (or Enter, or a double click on a day) hands the day on; anything else closes
// it without a word.
class RegisterDatePicker {
 public:
  struct Params {
    QDate first;
    QDate last;
    QDate preselected;
    QString title;
    QString help{};
  };

  // Deleted once closed.
  static void open(QWidget* context, const Params& params, std::function<void(QDate)> onPicked);
};
