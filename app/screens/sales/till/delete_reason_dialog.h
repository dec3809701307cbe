#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/sales/till/delete_reason.h"
#include "screens/sales/till/till_dialog.h"

class DecoratedField;
class KitButton;
class QComboBox;
class QLineEdit;

// Asks why sales are being deleted before any is. The note may be left out, except for
// the reason "other", which needs a few words. Closes accepted with the reason.
class DeleteReasonDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 380;

  explicit DeleteReasonDialog(QWidget* parent = nullptr);

  // Opens the dialog over `parent`; the reason, or nothing when the user cancelled.
  static QCoro::Task<std::optional<DeleteReason>> show(QWidget* parent);

  QComboBox* reasonBox() const { return reasons_; }
  QLineEdit* noteField() const { return note_; }
  DecoratedField* noteBox() const { return noteBox_; }
  KitButton* confirmButton() const { return confirm_; }
  // The reason as chosen and typed so far.
  DeleteReason reason() const;

 signals:
  void answered(const DeleteReason& reason);

 private:
  void followEntries();
  void confirm();

  QComboBox* reasons_;
  QLineEdit* note_;
  DecoratedField* noteBox_;
  KitButton* confirm_ = nullptr;
};
