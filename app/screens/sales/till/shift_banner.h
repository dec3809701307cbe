#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QTimer>
#include <QWidget>

#include "services/pos/pos_result.h"
#include "services/pos/shift_state.h"

class ApiService;
class CurrencyProvider;
class PosShiftRepository;
class QDialog;
class QVBoxLayout;

namespace plugins {
class DocumentPrinter;
}  // namespace plugins

// The till's status strip at the top of the sales screens: the terminal's shift as the
// local database holds it, reloaded every 30 seconds and brought in line with the backend
// once when first shown, with the buttons that open, move and close the shift. Tells its
// host about every state loaded, every failed load and every shift opened or closed here.
class ShiftBanner final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kReloadMs = 30'000;

  struct Callbacks {
    // After a shift was opened or closed here and the banner has reloaded.
    std::function<void()> onChanged;
    std::function<void(const ShiftState&)> onState{};
    std::function<void(const PosError&)> onError{};
  };

  // The close and history dialogs, which the host builds; each opens over the banner with
  // the currency symbol. Without one its button does nothing.
  struct Openers {
    // The close dialog, open; it ends accepted only once the shift was closed.
    std::function<QDialog*(QWidget* parent, QString currency)> closeShift{};
    std::function<void(QWidget* parent, QString currency)> history{};
  };

  struct Services {
    ApiService& api;
    CurrencyProvider& currency;
    // For the receipt settings' printer list and test print; may be missing.
    plugins::DocumentPrinter* printer = nullptr;
    Openers openers{};
  };

  ShiftBanner(Services services, Callbacks callbacks, QWidget* parent = nullptr);

  // True until the first load has ended, either way.
  bool isLoading() const { return loading_; }
  // The last state loaded, kept when a later load fails.
  const std::optional<ShiftState>& state() const { return state_; }
  // The last load's failure; none once a load succeeds.
  const std::optional<PosError>& error() const { return error_; }

  // Loads the state again, with the backend's view first when `refreshServer`; `then` runs
  // after the last load has ended, while the banner is still there.
  void _reload(bool refreshServer = false, std::function<void()> then = {});
  // The buttons' actions; the staff counter view runs the first two itself.
  void _open();
  void _movement();
  void _close();
  void _history();
  void _rename();
  void _printerSettings();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::shared_ptr<PosShiftRepository> repository();
  // Shows a load's answer unless a newer load's answer is shown already; whether it was a state.
  bool take(quint64 ticket, const PosResult<ShiftState>& loaded);
  void present();
  // Reloads and then tells the host that the shift changed.
  void reloadAndTell();

  Services services_;
  Callbacks callbacks_;
  std::shared_ptr<PosShiftRepository> repository_;
  std::optional<ShiftState> state_;
  std::optional<PosError> error_;
  bool loading_ = true;
  bool started_ = false;
  // Loads are numbered as they start; an answer older than the one shown is dropped.
  quint64 loadsStarted_ = 0;
  quint64 loadShown_ = 0;
  QTimer timer_;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
};
