/*
 * Runs the closing of a shift as a dialog that moves from a spinner to a form or a message, and
 * from the form to a done view. The constructor loads the till's state; showState() then builds
 * the model and the form, and asks the backend for its expected cash in the background. The cards
 * write what is typed into the shared model, and refresh() brings the widgets back in line with
 * it. A blind count has to be locked before confirmClose() goes on, and the close's outcome then
 * feeds both the done view and the Z report.
 */
#include "screens/sales/till/shift_close_modal.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/json_values.h"
#include "db/database_helper.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/till/held_shift_reads.h"
#include "screens/sales/till/json_decode_safe.h"
#include "screens/sales/till/shift_close_done_view.h"
#include "screens/sales/till/shift_close_model.h"
#include "screens/sales/till/shift_count_card.h"
#include "screens/sales/till/shift_reason_card.h"
#include "screens/sales/till/shift_recon_card.h"
#include "services/pos/pos_shift_repository.h"
#include "services/receipts/thermal_report_service.h"
#include "ui/busy_spinner.h"
#include "ui/colors.h"
#include "ui/kit_button.h"

namespace {

using Json = nlohmann::ordered_json;

// The coroutines hold the repository, so a close runs to its end without its modal.
QCoro::Task<std::optional<qint64>> expectedOnServer(std::shared_ptr<PosShiftRepository> till, ShiftState state) {
  co_return co_await till->serverExpectedCash(state);
}

// Arguments are taken by value, so the coroutine's frame owns them while it is suspended and
// nothing points back into the modal or its model.
QCoro::Task<PosResult<CloseOutcome>> closeShift(std::shared_ptr<PosShiftRepository> till,
                                                std::optional<qint64> cardBatchTotal, Json breakdown,
                                                qint64 countedCash, std::optional<qint64> serverExpected,
                                                PosShiftRepository::SnapshotBuilder snapshot,
                                                std::optional<QString> note, std::optional<QString> reason) {
  co_return co_await till->closeShift(cardBatchTotal, std::move(breakdown), countedCash, serverExpected,
                                      std::move(snapshot), std::move(note), std::move(reason));
}

// Only a PosFailure has a wording of its own; any other kind of error gets the generic text.
QString errorText(const PosError& error) {
  const auto* failure = std::get_if<PosFailure>(&error);
  return failure != nullptr ? PosUi::errorText(*failure) : l10n::text("pos_err_generic");
}

const std::pair<QColor, QColor> kClosedGradient{QColor::fromRgba(0xFF065F46), QColor::fromRgba(ui::colors::success)};

}  // namespace

// Shows nothing but the spinner at first. The form's widgets and the model stay null until the
// load ends, so code that uses them must wait for loaded().
ShiftCloseModal::ShiftCloseModal(QString currency, ApiService& api, plugins::DocumentPrinter* printer, QWidget* parent)
    : TillDialog(kWidth, {ui::Icon::Lock, l10n::text("pos_close_shift_title")}, parent),
      currency_(std::move(currency)),
      printer_(printer),
      till_(std::make_shared<PosShiftRepository>(api, PosLocalStore(DatabaseHelper::instance()))),
      paperMm_(ShiftCloseModel::storedPaperMm()),
      spinner_(new BusySpinner) {
  setObjectName(QStringLiteral("shiftCloseModal"));
  setWindowTitle(l10n::text("pos_close_shift_title"));
  body()->addWidget(spinner_);
  // With `this` as the context, the callback is dropped if the modal is destroyed before the load
  // ends.
  QCoro::connect(HeldShiftReads::load(till_), this, [this](const PosResult<ShiftState>& state) { showState(state); });
}

// Defaulted here and not in the header, because the unique_ptr needs the complete ShiftCloseModel
// to delete it, and the header only declares that class.
ShiftCloseModal::~ShiftCloseModal() = default;

ShiftCloseModal* ShiftCloseModal::open(QWidget* parent, QString currency, ApiService& api,
                                       plugins::DocumentPrinter* printer) {
  auto* modal = new ShiftCloseModal(std::move(currency), api, printer, parent);
  // The modal deletes itself once closed, so the caller must not use the returned pointer after
  // that.
  modal->setAttribute(Qt::WA_DeleteOnClose);
  // Qualified because the static open() hides the one of QDialog. It returns at once, without
  // waiting for the dialog to end.
  modal->QDialog::open();
  return modal;
}

// The model dereferences both the shift and the summary without a check, so it is made only when
// both are there. Each of the three ways out ends in loaded(), with either a message or the form
// in place.
void ShiftCloseModal::showState(const PosResult<ShiftState>& state) {
  spinner_->hide();
  if (!state) {
    showMessage(errorText(state.error()));
  } else if (!state->shift || !state->summary) {
    showMessage(l10n::text("pos_err_no_open_shift"));
  } else {
    model_ = std::make_unique<ShiftCloseModel>(state.value());
    buildForm();
    askServer();
  }
  emit loaded();
}

void ShiftCloseModal::showMessage(const QString& text) {
  message_ = new QLabel(text);
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  body()->addWidget(message_);
  auto* close = new KitButton(l10n::text("close"), PosUi::outlineButton());
  close->setAction([this] { reject(); });
  setActions(close);
}

void ShiftCloseModal::buildForm() {
  const Json& shift = model_->shift();
  const std::optional<QDateTime> openedAt = model_->state().openedAt();
  // A shift without a readable opening time gets no pill. One opened at 09:00 and looked at 17:30
  // gives 30600 seconds; the figure is taken once and does not tick on.
  QWidget* duration =
      openedAt ? PosUi::pill(PosUi::duration(std::chrono::seconds(openedAt->secsTo(QDateTime::currentDateTime()))),
                             0xFFFFFFFF, ui::Icon::History)
               : nullptr;
  setHero(
      {ui::Icon::Lock, l10n::text("pos_close_shift_title"),
       l10n::text("pos_close_shift_subtitle",
                  QMap<QString, QString>{
                      {QStringLiteral("staff"), json_values::textOrEmpty(json_values::member(shift, "opened_by_name"))},
                      {QStringLiteral("terminal"), PosUi::counterLabel(model_->session())}})},
      true, duration);

  // One container holds the whole form, so that showDone() can hide it in a single call.
  form_ = new QWidget(content());
  auto* layout = new QVBoxLayout(form_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  pending_ =
      new QLabel(l10n::text("pos_close_pending_warning",
                            QMap<QString, QString>{{QStringLiteral("n"), QString::number(model_->state().pending)}}));
  pending_->setWordWrap(true);
  pending_->setProperty("tone", QStringLiteral("warning"));
  QWidget* pendingCard = PosUi::card(pending_, QColor::fromRgba(ui::colors::warning), QMargins(14, 10, 14, 10));
  // Decided once from the loaded state; refresh() does not touch this card.
  pendingCard->setVisible(model_->showsPendingWarning());
  layout->addWidget(pendingCard);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(16);
  // The cards work on the modal's own model, so an edit made in a card is what confirmClose()
  // later sends.
  count_ = new ShiftCountCard(*model_, currency_);
  recon_ = new ShiftReconCard(*model_, currency_);
  columns->addWidget(PosUi::card(count_), 1, Qt::AlignTop);
  columns->addWidget(recon_, 1, Qt::AlignTop);
  layout->addLayout(columns);
  reasons_ = new ShiftReasonCard(*model_);
  layout->addWidget(PosUi::card(reasons_, QColor::fromRgba(ui::colors::danger)));
  body()->addWidget(form_);
  // buildActions() also sets confirm_, so it has to run before the confirm button is registered
  // below.
  actions_ = buildActions();
  setActions(actions_);
  setConfirmButton(confirm_);

  // Connected only when the cards and buttons all exist, since refresh() dereferences each of
  // them. The call at the end sets their first state.
  connect(count_, &ShiftCountCard::changed, this, &ShiftCloseModal::refresh);
  connect(count_, &ShiftCountCard::lockAsked, this, &ShiftCloseModal::lockCount);
  connect(reasons_, &ShiftReasonCard::changed, this, &ShiftCloseModal::refresh);
  refresh();
}

QWidget* ShiftCloseModal::buildActions() {
  auto* actions = new QWidget(content());
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  xReport_ = new KitButton(l10n::text("pos_print_x_report"), PosUi::outlineButton(), ui::Icon::Print);
  xReport_->setAction([this] { printX(); });
  cancel_ = new KitButton(l10n::text("cancel"), PosUi::outlineButton());
  cancel_->setAction([this] { reject(); });
  confirm_ = new KitButton(l10n::text("pos_confirm_close"), PosUi::primaryButton(ui::colors::danger), ui::Icon::Lock);
  confirm_->setAction([this] { confirmClose(); });
  row->addWidget(xReport_);
  row->addStretch(1);
  row->addWidget(cancel_);
  row->addWidget(confirm_);
  return actions;
}

// The form is usable meanwhile and reckons with the local expected cash. If that is 50000 paisa,
// the count 48000 and the backend then answers 48000, the variance goes from -2000 to 0.
void ShiftCloseModal::askServer() {
  QCoro::connect(expectedOnServer(till_, model_->state()), this, [this](std::optional<qint64> cash) {
    // No answer leaves the local figure in place, and an answer that comes after the close is
    // ignored, as the figures are settled by then.
    if (cash && !outcome_) {
      model_->setServerExpectedCash(cash);
      refresh();
    }
  });
}

void ShiftCloseModal::lockCount() {
  // Kept with the shift before anything shows: cancelling and opening the close again
  // brings back this count, locked, so that a blind count is never taken back.
  const PosStatus kept = till_->keepLockedCount(json_values::textOrEmpty(json_values::member(model_->shift(), "shift_uuid")),
                                                model_->breakdown());
  // When the count could not be kept, the model stays unlocked: the expected figures remain
  // hidden, the count can still be edited and the lock can be asked for again.
  if (!kept) {
    PosUi::snack(this, errorText(kept.error()), true);
    return;
  }
  model_->lock();
  refresh();
}

// Called after each change of the count, the reasons, the backend's figure, the lock or the busy
// state. It needs the form to be built.
void ShiftCloseModal::refresh() {
  count_->refresh();
  recon_->refresh();
  // The parent is toggled because the reasons sit inside the card that buildForm() wrapped around
  // them; hiding them alone would leave the empty card.
  reasons_->parentWidget()->setVisible(model_->showsReasons());
  xReport_->setVisible(model_->showsXReport());
  xReport_->setEnabled(!isBusy());
  cancel_->setEnabled(!isBusy());
  confirm_->setEnabled(!isBusy() && model_->canConfirm());
}

void ShiftCloseModal::confirmClose() {
  // The state is checked again here, whatever the button shows: a count that is not revealed yet
  // must not be closed on.
  if (isBusy() || !model_->revealed()) {
    return;
  }
  if (!model_->check().ok) {
    PosUi::snack(this,
                 l10n::text("pos_err_variance_note_required",
                            QStringList{QString::number(model_->session().varianceNoteMinLength())}),
                 true);
    return;
  }
  // Set before the close starts, so that the buttons are disabled while it runs; conclude() clears
  // it.
  setBusy(true);
  // The model's figures are taken at this moment. The card batch total is read from its field
  // because the model does not hold it. If the modal goes first, the close still finishes and only
  // conclude() is skipped.
  QCoro::connect(
      closeShift(till_, PosUi::parsePaisa(count_->cardBatchField()->text()), model_->breakdown(), model_->countedCash(),
                 model_->serverExpectedCash(), model_->snapshotBuilder(ShiftCloseModel::shopName()), model_->sentNote(),
                 model_->sentReason()),
      this, [this](const PosResult<CloseOutcome>& closed) { conclude(closed); });
}

void ShiftCloseModal::conclude(const PosResult<CloseOutcome>& closed) {
  // Cleared before the result is looked at, so that after a failure the form is usable again with
  // its count, note and reason untouched.
  setBusy(false);
  if (!closed) {
    PosUi::snack(this, errorText(closed.error()), true);
    return;
  }
  // Has to be set first, as showDone() and printZ() both dereference it. The done view comes
  // before the printing, so a failed print still leaves the closed shift on show.
  outcome_ = closed.value();
  showDone();
  printZ(false);
}

void ShiftCloseModal::showDone() {
  // The form and its actions are hidden and not deleted, since refresh() and setBusy() still reach
  // their widgets.
  form_->hide();
  actions_->hide();
  setHero({ui::Icon::CheckCircle, l10n::text("pos_shift_closed_title"),
           l10n::text(ShiftCloseDoneView::deliveryKey(*outcome_)), kClosedGradient},
          false);
  done_ = new ShiftCloseDoneView(*outcome_, currency_, PosUi::counterLabel(model_->session()), paperMm_,
                                 content());
  body()->addWidget(done_);
  // Takes the confirm role over from the close button, which is hidden now.
  setConfirmButton(done_->doneButton());
  done_->doneButton()->setFocus();
  connect(done_, &ShiftCloseDoneView::paperChosen, this, &ShiftCloseModal::setPaper);
  connect(done_, &ShiftCloseDoneView::reprintAsked, this, [this] { printZ(true); });
  connect(done_, &ShiftCloseDoneView::doneAsked, this, &ShiftCloseModal::accept);
}

// The new width serves three places: later prints from this modal, the choice shown in the done
// view, and the setting that the next modal starts from.
void ShiftCloseModal::setPaper(int paperMm) {
  paperMm_ = paperMm;
  done_->showPaper(paperMm);
  SettingsStore::instance().set(keys::thermalPaperMm, qint64{paperMm});
}

// Prints the snapshot stored as JSON text in the closed row and does not rebuild it, so a
// duplicate carries the same figures as the first print. An empty snapshot prints nothing.
void ShiftCloseModal::printZ(bool duplicate) {
  const Json& stored = json_values::member(outcome_->shift, "z_snapshot");
  const Json snapshot =
      stored.is_string() ? jsonDecodeSafe(QString::fromStdString(stored.get<std::string>())) : Json::object();
  if (!snapshot.empty()) {
    print(snapshot, true, duplicate);
  }
}

// Built anew at each press, so it follows the model as it stands.
void ShiftCloseModal::printX() { print(model_->xSnapshot(ShiftCloseModel::shopName()), false, false); }

void ShiftCloseModal::print(const Json& snapshot, bool z, bool duplicate) {
  // A missing printer counts as a failed print and gives the same message. Outcomes other than
  // Failed stay silent.
  const plugins::PrintOutcome printed =
      printer_ == nullptr
          ? plugins::PrintOutcome::Failed
          : ThermalReportService::printReport(*printer_, this, currency_, z, Localizer::instance().currentLanguage(),
                                              paperMm_, snapshot, duplicate);
  if (printed == plugins::PrintOutcome::Failed) {
    PosUi::snack(this, l10n::text("pos_err_print"), true);
  }
}

// The base class goes first because refresh() reads isBusy(). The form must exist, as confirm_ is
// used unchecked.
void ShiftCloseModal::setBusy(bool busy) {
  TillDialog::setBusy(busy);
  confirm_->setBusy(busy);
  refresh();
}
