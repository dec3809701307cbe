#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/sales/till/shift_open_model.h"
#include "screens/sales/till/till_dialog.h"
#include "screens/sales/till/till_save_outcome.h"
#include "services/pos/pos_session.h"

class KitButton;
class QLineEdit;
class TillChipArea;

// Starts the working day at a terminal: the opening float, typed or added up from banknote
// buttons, and a name for the counter when a manager opens at an unnamed one. Closes
// accepted only once the shift was opened; a refusal keeps it open with its entries.
class ShiftOpenDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 480;

  // Where the dialog saves; the caller's, so that they outlive it.
  struct Actions {
    std::function<QCoro::Task<TillSaveOutcome>(QString name)> saveCounterName;
    std::function<QCoro::Task<TillSaveOutcome>(ShiftOpening opening)> openShift;
  };

  ShiftOpenDialog(QString currency, PosSession session, Actions actions, QWidget* parent = nullptr);

  const ShiftOpenModel& model() const { return model_; }
  QLineEdit* floatField() const { return float_; }
  // Null unless the counter is to be named here.
  QLineEdit* counterField() const { return counter_; }
  TillChipArea* notes() const { return notes_; }
  TillChipArea* suggestions() const { return suggestions_; }
  KitButton* openButton() const { return open_; }
  KitButton* clearButton() const { return clear_; }

 protected:
  void setBusy(bool busy) override;

 private:
  QWidget* buildStaffRow();
  QWidget* buildCounterSection();
  QWidget* buildFloatSection();
  void showNotes();
  void showSuggestions();
  void submit();
  void openShift();
  void conclude(const TillSaveOutcome& outcome);

  QString currency_;
  PosSession session_;
  Actions actions_;
  ShiftOpenModel model_;
  QLineEdit* float_ = nullptr;
  QLineEdit* counter_ = nullptr;
  TillChipArea* notes_ = nullptr;
  TillChipArea* suggestions_ = nullptr;
  KitButton* clear_ = nullptr;
  KitButton* open_ = nullptr;
};
