#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "screens/sales/till/till_dialog.h"
#include "services/pos/close_outcome.h"
#include "services/pos/pos_result.h"

class ApiService;
class KitButton;
class PosShiftRepository;
class QLabel;
class ShiftCloseDoneView;
class ShiftCloseModel;
class ShiftCountCard;
class ShiftReasonCard;
class ShiftReconCard;
struct ShiftState;

namespace plugins {
class DocumentPrinter;
}

// Ends the terminal's shift: the drawer counted note by note, its reconciliation with
// what the till expects (hidden under a blind count until the count is locked), a reason
// and a note for a large variance, then the close under a Z number, whose report prints
// at once. The done view offers a duplicate and the roll width. Accepted only when left
// from the done view; the close itself runs to its end even if the modal goes first.
class ShiftCloseModal final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 940;

  // `printer` may be missing: printing then says it could not.
  ShiftCloseModal(QString currency, ApiService& api, plugins::DocumentPrinter* printer, QWidget* parent = nullptr);
  ~ShiftCloseModal() override;

  // Opened on `parent`, deleted once closed; its `accepted` signal says a shift closed.
  static ShiftCloseModal* open(QWidget* parent, QString currency, ApiService& api, plugins::DocumentPrinter* printer);

  // Null while the till's state loads and when it has no open shift.
  const ShiftCloseModel* model() const { return model_.get(); }
  // Null until the form shows.
  ShiftCountCard* countCard() const { return count_; }
  ShiftReconCard* reconCard() const { return recon_; }
  ShiftReasonCard* reasonCard() const { return reasons_; }
  QLabel* pendingWarning() const { return pending_; }
  KitButton* xReportButton() const { return xReport_; }
  KitButton* cancelButton() const { return cancel_; }
  KitButton* confirmButton() const { return confirm_; }
  // The text of the message view; null unless it shows.
  QLabel* message() const { return message_; }
  // Null until the shift is closed.
  ShiftCloseDoneView* doneView() const { return done_; }
  int paperMm() const { return paperMm_; }

 signals:
  // The form shows, or the message view in its place.
  void loaded();

 protected:
  void setBusy(bool busy) override;

 private:
  void showState(const PosResult<ShiftState>& state);
  void showMessage(const QString& text);
  void buildForm();
  QWidget* buildActions();
  void askServer();
  // Keeps the locked count with the shift, then shows the expected figures.
  void lockCount();
  void refresh();
  void confirmClose();
  void conclude(const PosResult<CloseOutcome>& closed);
  void showDone();
  void printZ(bool duplicate);
  void printX();
  void print(const nlohmann::ordered_json& snapshot, bool z, bool duplicate);
  void setPaper(int paperMm);

  QString currency_;
  plugins::DocumentPrinter* printer_;
  // Shared with the coroutines that use it, which may outlive the modal.
  std::shared_ptr<PosShiftRepository> till_;
  std::unique_ptr<ShiftCloseModel> model_;
  std::optional<CloseOutcome> outcome_;
  int paperMm_ = 80;
  QWidget* spinner_;
  QWidget* form_ = nullptr;
  QWidget* actions_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* pending_ = nullptr;
  ShiftCountCard* count_ = nullptr;
  ShiftReconCard* recon_ = nullptr;
  ShiftReasonCard* reasons_ = nullptr;
  KitButton* xReport_ = nullptr;
  KitButton* cancel_ = nullptr;
  KitButton* confirm_ = nullptr;
  ShiftCloseDoneView* done_ = nullptr;
};
