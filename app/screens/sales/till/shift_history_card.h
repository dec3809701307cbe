#pragma once

#include <functional>

#include <QWidget>

#include "services/receipts/server_shift_row.h"

class KitButton;

// One shift of the history: its number and state, who opened and closed it and when, the
// four money figures and the notes, and the button that makes its Z report again. An
// open shift is drawn in green, a closed one in grey.
class ShiftHistoryCard final : public QWidget {
  Q_OBJECT

 public:
  ShiftHistoryCard(const QString& currency, const ServerShiftRow& row, std::function<void()> onPrint,
                   QWidget* parent = nullptr);

  KitButton* printButton() const { return print_; }

 private:
  QWidget* titleLine(const ServerShiftRow& row, QRgb tone);
  static QWidget* peopleLine(const ServerShiftRow& row);
  static QWidget* figures(const QString& currency, const ServerShiftRow& row);
  static QWidget* notesBox(const QString& notes);

  KitButton* print_ = nullptr;
};
