#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/sales/till/cash_movement_model.h"
#include "screens/sales/till/manager_override_model.h"
#include "screens/sales/till/till_dialog.h"
#include "screens/sales/till/till_save_outcome.h"
#include "services/pos/pos_session.h"

class KitButton;
class ManagerOverrideDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TillChipArea;

// Records money that enters or leaves the drawer during a shift without being a sale: a
// petty expense, a pay-in, a pay-out, a safe drop or an owner's draw. A cash-out the
// policy refuses goes to a manager's approval and is then recorded again with it. Closes
// accepted only once the movement was saved.
class CashMovementDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 560;

  // The caller's, so that they outlive the dialog: where the movement is recorded, and
  // the manager override opened on the dialog for a refused cash-out.
  struct Actions {
    std::function<QCoro::Task<TillSaveOutcome>(CashMovement movement)> record;
    std::function<ManagerOverrideDialog*(QWidget* parent, OverrideRequest request)> askApproval;
  };

  CashMovementDialog(QString currency, PosSession session, Actions actions, QWidget* parent = nullptr);

  const CashMovementModel& model() const { return model_; }
  TillChipArea* kinds() const { return kinds_; }
  TillChipArea* categories() const { return categories_; }
  TillChipArea* quickAmounts() const { return quickAmounts_; }
  QLineEdit* amountField() const { return amount_; }
  QPlainTextEdit* noteField() const { return note_; }
  QLabel* limitHint() const { return limitHint_; }
  KitButton* saveButton() const { return save_; }

 protected:
  void setBusy(bool busy) override;

 private:
  QWidget* buildEntries();
  void showKind();
  void selectKind(const QString& code);
  void save(std::optional<OverrideResult> approval = std::nullopt);
  void conclude(const TillSaveOutcome& outcome, qint64 amount);
  void askApproval(const PosFailure& refusal, qint64 amount);

  QString currency_;
  PosSession session_;
  Actions actions_;
  CashMovementModel model_;
  TillChipArea* kinds_;
  TillChipArea* categories_;
  QWidget* categorySection_;
  TillChipArea* quickAmounts_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QLabel* limitHint_;
  KitButton* save_ = nullptr;
};
