/*
 * Joins the two cards, the submit button and the model into one form, and starts its two
 * asynchronous jobs, the serial lookup and the save. Model changes reach the screen by one path:
 * the changed signal runs refresh(), which updates both cards and the button. A submit first
 * passes the field checks, and its answer ends in tellOutcome(). For a new job that was sent or
 * kept, the next serial is fetched before the receipt opens.
 */
#include "screens/repairing/form/repairing_customer_form.h"

#include <QLocale>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "screens/repairing/form/repair_customer_card.h"
#include "screens/repairing/form/repair_fields.h"
#include "screens/repairing/form/repair_payment_card.h"
#include "screens/repairing/repair_form_model.h"
#include "screens/repairing/repair_form_submit.h"
#include "services/repairing/serial_repairing_service.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/form_keyboard.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_buttons.h"

namespace {

using Outcome = RepairFormSubmit::Outcome;

// A natural limit of 0 means no limit and becomes Qt's largest widget size. Otherwise the limit
// grows with the zoom and loses its fraction: 600 at 1.25 gives 750.
int scaledLimit(int natural, double scale) {
  return natural == 0 ? QWIDGETSIZE_MAX : static_cast<int>(natural * scale);
}

}  // namespace

// The cards take a reference to the model in their constructors, so model_ has to be declared
// before customer_ and payment_ in the class: members are initialised in that order.
RepairingCustomerForm::RepairingCustomerForm(RepairFormInputs inputs, ApiService& api, Actions actions,
                                             QWidget* parent)
    : QWidget(parent),
      api_(api),
      actions_(std::move(actions)),
      model_(new RepairFormModel(std::move(inputs.values), std::move(inputs.id), std::move(inputs.serial),
                                 QLocale(Localizer::instance().currentLanguage()))),
      customer_(new RepairCustomerCard(*model_)),
      payment_(new RepairPaymentCard(*model_)),
      submit_(AppButtons::primary(l10n::text("submit"), [this] { _submitForm(); }, {.icon = ui::Icon::Check})),
      cards_(new QWidget) {
  // Hands the model to the form, which deletes it with its other children.
  model_->setParent(this);
  setProperty("kind", QStringLiteral("repairForm"));
  auto* cards = new QVBoxLayout(cards_);
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(16);
  cards->addWidget(customer_);
  cards->addWidget(payment_);
  // Up to their limits, the cards and the button take the width they are given, centred.
  for (QWidget* widget : {cards_, static_cast<QWidget*>(submit_)}) {
    widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(20);
  layout->addWidget(cards_, 0, Qt::AlignHCenter);
  layout->addWidget(submit_, 0, Qt::AlignHCenter);
  layout->addStretch();

  new FormKeyboard(this,
                   {RepairFields::line(customer_->name()), RepairFields::line(customer_->whatsapp()),
                    RepairFields::line(payment_->total()), RepairFields::line(payment_->advance())},
                   submit_);
  connect(model_, &RepairFormModel::changed, this, &RepairingCustomerForm::refresh);
  // Sets the button's state from the model at once, without waiting for a first change.
  refresh();
  // Once the form has been drawn.
  QTimer::singleShot(0, this, [this] { _loadSerial(); });
}

void RepairingCustomerForm::refresh() {
  customer_->refresh();
  payment_->refresh();
  submit_->setBusy(model_->submitting());
}

bool RepairingCustomerForm::showProblems() {
  const RepairFormModel::Problems problems = model_->validate();
  const auto message = [&problems](RepairFormModel::Field field) {
    const auto found = problems.find(field);
    // The model reports a text key for each field that fails. A field that passes gets an empty
    // string, which replaces the message of an earlier check.
    return found == problems.end() ? QString() : Localizer::instance().text(found->second);
  };
  using Field = RepairFormModel::Field;
  customer_->name()->setError(message(Field::Name));
  customer_->whatsapp()->setError(message(Field::Whatsapp));
  payment_->total()->setError(message(Field::Total));
  payment_->advance()->setError(message(Field::Advance));
  return problems.empty();
}

// The serial and the save run outside the form: each answer reaches the form only while
// it lives.
void RepairingCustomerForm::_loadSerial(std::function<void()> afterwards) {
  // An edit already has its serial, so nothing is asked of the backend, and `afterwards` is not
  // called on this path.
  if (model_->isEdit()) {
    model_->serialLoaded(model_->storedSerial());
    return;
  }
  QCoro::connect(SerialRepairingService::peekSerial(api_), this,
                 [this, afterwards = std::move(afterwards)](const std::optional<QString>& serial) {
                   // The answer may hold no serial. It goes to the model all the same and
                   // `afterwards` still runs, so a missing serial does not hold back the receipt.
                   model_->serialLoaded(serial);
                   if (afterwards) {
                     afterwards();
                   }
                 });
}

void RepairingCustomerForm::_submitForm() {
  // A second press during a save stops here, before the checks run. The checks also put their
  // messages on the fields, so a failed submit shows why.
  if (model_->submitting() || !showProblems()) {
    return;
  }
  QCoro::connect(RepairFormSubmit::submit(model_, api_), this,
                 [this](const Outcome& outcome) { tellOutcome(outcome); });
}

void RepairingCustomerForm::tellOutcome(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::Ignored:
      return;
    case Outcome::Kind::Invalid:
      showProblems();
      return;
    case Outcome::Kind::Refused:
      FloatingMessage::show(this, l10n::text("repairing_record_refused", QStringList{outcome.message}),
                            FloatingMessage::Tone::Error);
      return;
    // Sent and kept jobs take the same path from here and differ only in the message and its tone.
    case Outcome::Kind::Sent:
    case Outcome::Kind::Kept:
      break;
  }
  const bool sent = outcome.kind == Outcome::Kind::Sent;
  if (model_->isEdit()) {
    FloatingMessage::show(this, sent ? l10n::text("repairing_record_updated") : l10n::text("saved_offline_queue"),
                          sent ? FloatingMessage::Tone::Success : FloatingMessage::Tone::Warning);
    if (actions_.onEdited) {
      actions_.onEdited();
    }
    return;
  }
  FloatingMessage::show(this, sent ? l10n::text("repairing_record_added") : l10n::text("saved_offline_queue"),
                        sent ? FloatingMessage::Tone::Success : FloatingMessage::Tone::Warning);
  // The body is copied into the callback because `outcome` is only a reference and the serial
  // arrives later.
  _loadSerial([this, body = outcome.body] {
    if (actions_.openReceipt) {
      actions_.openReceipt(body);
    }
  });
}

void RepairingCustomerForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// Limits set here, after the form is shown, are scaled by hand: the page is built anew
// when the zoom changes.
void RepairingCustomerForm::arrange() {
  const double scale = Look::scaleOf(this);
  // The size class is chosen from the width without zoom: a window 1500 wide at a scale of 1.25
  // counts as 1200.
  const RepairWidths::FormSize size = RepairWidths::formSize(static_cast<int>(window()->width() / scale));
  // size_ starts as Large, so without arranged_ a form that opens in a large window would look
  // already arranged and never get its width limits.
  if (arranged_ && size == size_) {
    return;
  }
  arranged_ = true;
  size_ = size;
  const RepairWidths::FormLimits limits = RepairWidths::limits(size);
  cards_->setMaximumWidth(scaledLimit(limits.cards, scale));
  submit_->setMaximumWidth(scaledLimit(limits.button, scale));
  payment_->setStacked(size == RepairWidths::FormSize::Small);
}
