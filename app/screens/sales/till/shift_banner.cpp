/*
 * Keeps the strip in step with the local database through one cycle: _reload starts a numbered
 * load, take drops an outdated answer or stores it, present rebuilds the content, and the host's
 * callbacks follow. The first show event starts this cycle with a server refresh, and the timer
 * repeats it without one. The card's buttons open dialogs whose acceptance leads back into
 * _reload, so figures on screen come from a load and not from what a dialog returned.
 */
#include "screens/sales/till/shift_banner.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/receipt_settings_dialog.h"
#include "screens/sales/till/held_shift_reads.h"
#include "screens/sales/till/shift_banner_card.h"
#include "screens/sales/till/till_save_actions.h"
#include "screens/state/currency_provider.h"
#include "services/pos/pos_shift_repository.h"
#include "ui/busy_spinner.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"

namespace {

constexpr double kLoadingHeight = 96;

}  // namespace

// The API and currency services are held by reference and must outlive the banner. The closing
// present() shows the spinner, as loading_ is still true.
ShiftBanner::ShiftBanner(Services services, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), callbacks_(std::move(callbacks)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("shiftBanner"));
  layout_->setContentsMargins(0, 0, 0, 0);
  timer_.setInterval(kReloadMs);
  connect(&timer_, &QTimer::timeout, this, [this] { _reload(); });
  // A new currency changes only how the held state is drawn, so this redraws without a load.
  connect(&services_.currency, &CurrencyProvider::currencyChanged, this, &ShiftBanner::present);
  present();
}

void ShiftBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget is shown again; the flag keeps the server refresh
  // and the timer start to the first one.
  if (!started_) {
    started_ = true;
    _reload(true);
    timer_.start();
  }
}

std::shared_ptr<PosShiftRepository> ShiftBanner::repository() {
  // Made on first use and then shared, so a load still under way can hold the same repository the
  // banner does.
  if (!repository_) {
    repository_ = std::make_shared<PosShiftRepository>(services_.api, PosLocalStore(DatabaseHelper::instance()));
  }
  return repository_;
}

// With refreshServer this makes two local loads: the first shows quickly what the till already
// holds, the second shows what the refresh brought in. `then` travels to the second load and runs
// once; if the first load fails, the refresh is skipped and `then` runs at once.
void ShiftBanner::_reload(bool refreshServer, std::function<void()> then) {
  // Each step holds the repository itself and answers the banner only while it is there.
  const quint64 ticket = ++loadsStarted_;
  QCoro::connect(HeldShiftReads::load(repository()), this,
                 [this, ticket, refreshServer, then = std::move(then)](const PosResult<ShiftState>& loaded) {
                   // take stands first in the condition because it stores and shows the answer,
                   // which has to happen whether or not a refresh follows.
                   if (!take(ticket, loaded) || !refreshServer) {
                     if (then) {
                       then();
                     }
                     return;
                   }
                   // The second load is numbered as it starts, after the refresh.
                   QCoro::connect(HeldShiftReads::refreshFromServer(repository()), this, [this, then] { _reload(false, then); });
                 });
}

bool ShiftBanner::take(quint64 ticket, const PosResult<ShiftState>& loaded) {
  // Say loads 3 and 4 are under way and 4 answers first: loadShown_ becomes 4, and the late answer
  // 3 is dropped as 3 < 4. Its success is still returned, so a refresh or `then` tied to load 3
  // goes ahead.
  if (ticket < loadShown_) {
    return loaded.ok();
  }
  loadShown_ = ticket;
  loading_ = false;
  // A failure leaves state_ alone, so a card already on show stays and the error reaches only
  // error_ and the host.
  if (loaded) {
    state_ = loaded.value();
    error_.reset();
  } else {
    error_ = loaded.error();
  }
  // Drawn before the callbacks run, so the host finds the banner already showing the state or
  // error it is told about.
  present();
  if (loaded && callbacks_.onState) {
    callbacks_.onState(*state_);
  } else if (!loaded && callbacks_.onError) {
    callbacks_.onError(*error_);
  }
  return loaded.ok();
}

// Picks the content from the fields alone: spinner before the first answer, error strip with a
// retry while no state was ever loaded, otherwise a new card. It can therefore be called whenever
// one of its inputs changes.
void ShiftBanner::present() {
  QWidget* shown = nullptr;
  if (loading_) {
    shown = PosUi::card(new BusySpinner(kLoadingHeight, 22));
    shown->setObjectName(QStringLiteral("bannerLoading"));
  } else if (!state_) {
    shown = new QWidget;
    shown->setObjectName(QStringLiteral("bannerError"));
    auto* line = new QHBoxLayout(shown);
    line->setContentsMargins(4, 8, 4, 8);
    line->setSpacing(10);
    line->addWidget(new IconTile(ui::Icon::InfoCircle, {.side = 20, .glyph = QColor::fromRgba(ui::colors::danger)}));
    auto* message = new QLabel(error_ ? PosUi::errorText(*error_) : l10n::text("pos_err_no_session"));
    message->setObjectName(QStringLiteral("bannerErrorText"));
    message->setWordWrap(true);
    message->setProperty("tone", QStringLiteral("text"));
    line->addWidget(message, 1);
    auto* retry = new KitButton(l10n::text("pos_retry"), PosUi::outlineButton(), ui::Icon::Refresh);
    retry->setObjectName(QStringLiteral("bannerRetry"));
    retry->setAction([this] { _reload(true); });
    line->addWidget(retry);
  } else {
    shown = new ShiftBannerCard(*state_, services_.currency.currency(),
                                {.open = [this] { _open(); },
                                 .movement = [this] { _movement(); },
                                 .close = [this] { _close(); },
                                 .history = [this] { _history(); },
                                 .rename = [this] { _rename(); },
                                 .printerSettings = [this] { _printerSettings(); }});
  }
  // The old content may be the one whose button started this: it goes once the event ends.
  if (content_ != nullptr) {
    content_->hide();
    layout_->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = shown;
  layout_->addWidget(shown);
  // At once rather than when the event loop next turns, so the new state is what shows.
  shown->show();
}

// The host is told from `then`, which also runs after a failed load: the shift did change, even if
// the new state could not be read.
void ShiftBanner::reloadAndTell() {
  _reload(false, [this] {
    if (callbacks_.onChanged) {
      callbacks_.onChanged();
    }
  });
}

void ShiftBanner::_open() {
  // Without a loaded state there is no session to hand to the dialog; this also covers calls from
  // outside the card.
  if (!state_) {
    return;
  }
  auto* dialog = new ShiftOpenDialog(services_.currency.currency(), state_->session,
                                     TillSaveActions::shiftOpen(services_.api), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, &ShiftBanner::reloadAndTell);
  dialog->open();
}

void ShiftBanner::_movement() {
  if (!state_) {
    return;
  }
  auto* dialog = new CashMovementDialog(services_.currency.currency(), state_->session,
                                        TillSaveActions::cashMovement(services_.api, state_->session), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // A movement changes the figures, not the shift: the host is not told.
  connect(dialog, &QDialog::accepted, this, [this] { _reload(); });
  dialog->open();
}

void ShiftBanner::_close() {
  if (!services_.openers.closeShift) {
    return;
  }
  // The host's dialog comes back already open, so unlike the dialogs made here it gets neither
  // open() nor a delete-on-close attribute.
  QDialog* dialog = services_.openers.closeShift(this, services_.currency.currency());
  connect(dialog, &QDialog::accepted, this, &ShiftBanner::reloadAndTell);
}

void ShiftBanner::_history() {
  if (services_.openers.history) {
    services_.openers.history(this, services_.currency.currency());
  }
}

void ShiftBanner::_rename() {
  // The manager rule is enforced here, since the card wires the counter's name to this action for
  // everyone.
  if (!state_ || !state_->session.isManager()) {
    return;
  }
  auto* dialog = new CounterNameDialog(state_->session.counterName, TillSaveActions::counterName(services_.api), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this] { _reload(); });
  dialog->open();
}

void ShiftBanner::_printerSettings() {
  ReceiptSettingsDialog::open(this, {.api = services_.api, .currency = services_.currency,
                                     .printer = services_.printer});
}
