#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/sales/till/till_dialog.h"
#include "screens/sales/till/till_save_outcome.h"

class KitButton;
class QLineEdit;
class TillChipArea;

// Renames the counter, the terminal's label on the banner, on reports and at the backend.
// Closes accepted with the saved name, trimmed; a refusal keeps it open.
class CounterNameDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 440;

  // Saves the trimmed name; the caller's, so that it outlives the dialog.
  using SaveName = std::function<QCoro::Task<TillSaveOutcome>(QString name)>;

  CounterNameDialog(const std::optional<QString>& current, SaveName save, QWidget* parent = nullptr);

  QLineEdit* nameField() const { return name_; }
  TillChipArea* suggestions() const { return suggestions_; }
  KitButton* saveButton() const { return save_; }
  // The name once saved.
  const std::optional<QString>& savedName() const { return saved_; }

 protected:
  void setBusy(bool busy) override;

 private:
  void followText();
  void save();

  SaveName saveName_;
  QLineEdit* name_;
  TillChipArea* suggestions_;
  KitButton* save_ = nullptr;
  std::optional<QString> saved_;
};
