#pragma once

#include <QWidget>

#include "services/pos/close_outcome.h"

class KitButton;
class QLabel;
class TillChipArea;

// What the shift close shows once the shift is closed: its Z number, the drawer's
// figures as the closed row holds them, the roll width for the reports, a duplicate of
// the Z report and the way out.
class ShiftCloseDoneView final : public QWidget {
  Q_OBJECT

 public:
  ShiftCloseDoneView(const CloseOutcome& outcome, const QString& currency, const QString& counter, int paperMm,
                     QWidget* parent = nullptr);

  // The shift's Z number as the row holds it: the backend may have given another.
  static qint64 zNumber(const CloseOutcome& outcome);
  // The subtitle's key: delivered, refused by the backend, or waiting to be sent.
  static const char* deliveryKey(const CloseOutcome& outcome);

  QLabel* zLabel() const { return zLabel_; }
  TillChipArea* paperChoice() const { return paper_; }
  KitButton* reprintButton() const { return reprint_; }
  KitButton* doneButton() const { return done_; }
  void showPaper(int paperMm);

 signals:
  void paperChosen(int paperMm);
  void reprintAsked();
  void doneAsked();

 private:
  QWidget* figuresCard(const CloseOutcome& outcome, const QString& currency) const;

  QLabel* zLabel_;
  TillChipArea* paper_;
  KitButton* reprint_;
  KitButton* done_;
};
