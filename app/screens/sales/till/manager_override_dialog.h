#pragma once

#include <optional>

#include <QList>

#include "screens/sales/till/manager_override_model.h"
#include "screens/sales/till/till_dialog.h"
#include "services/pos/pos_session.h"

class ApiService;
class KitButton;
class PosLocalStore;
class QComboBox;
class QLabel;
class QLineEdit;

// Lets an approver (the owner or a staff member marked as one) allow on this terminal what
// the till policy refuses the requester, with their PIN, which the backend checks and
// records. The approval needs the backend: nothing is kept for later, and every failure
// stays in the dialog as its error line. It answers `answered` before it closes accepted.
class ManagerOverrideDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 400;

  ManagerOverrideDialog(ApiService& api, PosSession session, OverrideRequest request,
                        QList<OverrideApprover> approvers, QWidget* parent = nullptr);

  // Opened on `parent` with the approvers the local store knows (none when it cannot be
  // read); deleted once closed.
  static ManagerOverrideDialog* open(QWidget* parent, ApiService& api, PosLocalStore& store, PosSession session,
                                     OverrideRequest request);

  const QList<OverrideApprover>& approvers() const { return approvers_; }
  QComboBox* approverBox() const { return approverBox_; }
  QLineEdit* pinField() const { return pin_; }
  QLabel* errorLine() const { return error_; }
  KitButton* approveButton() const { return approve_; }
  KitButton* pendingButton() const { return pending_; }
  // The answer once given; none after a cancel.
  const std::optional<OverrideResult>& outcome() const { return outcome_; }

 signals:
  void answered(const OverrideResult& result);

 protected:
  void setBusy(bool busy) override;

 private:
  QWidget* buildApproverFields();
  void buildActions();
  void approve();
  void conclude(const OverrideAnswer& answer);
  void finish(const OverrideResult& result);
  void showError(const QString& text);
  std::optional<QString> selectedApprover() const;

  ApiService& api_;
  PosSession session_;
  OverrideRequest request_;
  QList<OverrideApprover> approvers_;
  QComboBox* approverBox_ = nullptr;
  QLineEdit* pin_ = nullptr;
  QLabel* error_;
  KitButton* pending_ = nullptr;
  KitButton* approve_ = nullptr;
  std::optional<OverrideResult> outcome_;
};
