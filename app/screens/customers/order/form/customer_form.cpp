/*
 * Shows the model's state and passes the user's actions back to it. The constructor connects the
 * model's signals and then opens it; from then on each change runs refresh(), which builds the
 * sections the first time the state allows and updates them afterwards. Saving checks the fields,
 * awaits the model's result, offers a WhatsApp message if the result carries one, and ends at the
 * receipt page. Work that finishes later is tied to the form's lifetime, since the form may be
 * closed meanwhile.
 */
#include "screens/customers/order/form/customer_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/customers/eye_cards/axis_input.h"
#include "screens/customers/eye_cards/eye_card.h"
#include "screens/customers/order/form/customer_info_section.h"
#include "screens/customers/order/form/customer_name_search.h"
#include "screens/customers/order/form/fulfillment_section.h"
#include "screens/customers/order/form/inventory_section.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/payment_section.h"
#include "screens/customers/order/form/vendor_search.h"
#include "screens/customers/order/form/vision_section.h"
#include "screens/customers/order/order_form_rules.h"
#include "screens/customers/order/whatsapp_send_dialog.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

// No default case, so that a compiler can warn when a tone is added; Plain leaves the switch and
// shares the final return.
FloatingMessage::Tone toneOf(FloatingNote::Tone tone) {
  switch (tone) {
    case FloatingNote::Tone::Green:
      return FloatingMessage::Tone::Success;
    case FloatingNote::Tone::Orange:
      return FloatingMessage::Tone::Warning;
    case FloatingNote::Tone::Red:
      return FloatingMessage::Tone::Error;
    case FloatingNote::Tone::Plain:
      break;
  }
  return FloatingMessage::Tone::Plain;
}

QWidget* column(std::initializer_list<QWidget*> sections) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(4, 4, 4, 16);
  layout->setSpacing(16);
  for (QWidget* section : sections) {
    layout->addWidget(section);
  }
  // Takes up the spare height, so short sections stay at the top instead of spreading out.
  layout->addStretch();
  return new ClearScrollArea(content);
}

}  // namespace

// The model is built from members of services_, so services_ must stay declared before model_ in
// the class: members are initialised in declaration order.
CustomerForm::CustomerForm(OrderFormModel::Inputs inputs, OrderFormServices services, std::function<void()> onSaved,
                           QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      model_(new OrderFormModel(std::move(inputs), {services_.api, services_.whatsapp, services_.fetchVendors, services_.audio}, this)),
      stack_(new QStackedWidget) {
  setProperty("kind", QStringLiteral("customerForm"));
  // The ring must be the first page: isLoading() tests for index 0 and refresh() switches to index
  // 1.
  stack_->addWidget(new BusySpinner(200, 36));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(stack_);

  // Connected before open(), so that no signal sent during opening is missed.
  connect(model_, &OrderFormModel::changed, this, &CustomerForm::refresh);
  connect(model_, &OrderFormModel::floatingMessage, this, &CustomerForm::showNote);
  connect(model_, &OrderFormModel::saved, this, [onSaved = std::move(onSaved)] {
    if (onSaved) {
      onSaved();
    }
  });
  refresh();
  model_->open();
}

// The model is a child object, deleted only later by the base class destructor, so the pointer is
// still valid here.
CustomerForm::~CustomerForm() { model_->close(); }

// Must run only once, since it fills the section and button pointers that refresh() and validate()
// use.
QWidget* CustomerForm::columns() {
  customer_ = new CustomerInfoSection(*model_);
  vision_ = new VisionSection(*model_);
  fulfillment_ = new FulfillmentSection(*model_);
  inventory_ = new InventorySection(*model_);
  payment_ = new PaymentSection(*model_);
  reset_ = AppButtons::secondary(l10n::text("reset"), [this] { model_->_resetForm(); }, {.icon = ui::Icon::Refresh});
  const bool edit = model_->inputs().isEdit;
  save_ = AppButtons::primary(l10n::text(edit ? "update" : "save_order"), [this] { _submitForm(); },
                              {.icon = edit ? ui::Icon::Pencil : ui::Icon::Check});
  auto* actions = OrderFields::row({reset_, save_}, {1, 2});
  auto* form = new QWidget;
  auto* row = new QHBoxLayout(form);
  row->setContentsMargins(16, 16, 16, 0);
  row->setSpacing(16);
  row->addWidget(column({customer_, vision_, fulfillment_}), 1);
  row->addWidget(column({inventory_, payment_, actions}), 1);
  return form;
}

bool CustomerForm::isLoading() const { return stack_->currentIndex() == 0; }

void CustomerForm::refresh() {
  const OrderFormState& state = model_->state();
  // Once initialised, the form shows whatever was loaded. Before that it needs a frame source and
  // a lens source: a loaded inventory list or a custom entry, where one custom lens side is
  // enough. Frames loaded with no lenses and no custom lens still means waiting.
  const bool waiting =
      !state._isInitialized && ((state._inventoryFrames.isEmpty() && !state._isCustomFrame) ||
                                (state._inventoryLenses.isEmpty() && !state._isCustomLensRight && !state._isCustomLensLeft));
  // Returns without touching the stack, so a form already on screen is never swapped back for the
  // ring.
  if (waiting) {
    return;
  }
  // Built once the pickers have the inventory they offer, as the first loading left it.
  if (customer_ == nullptr) {
    stack_->addWidget(columns());
    // Made here because the inventory section does not exist earlier, and inside this branch so
    // that it is connected once.
    connect(&model_->eyes(), &EyeDataControllers::changed, inventory_, &InventorySection::showPowers);
  }
  stack_->setCurrentIndex(1);
  customer_->refresh();
  fulfillment_->refresh();
  inventory_->refresh();
  payment_->refresh();
  reset_->setEnabled(!state._isSaving);
  save_->setBusy(state._isSaving);
  save_->setEnabled(!state._isSaving);
}

bool CustomerForm::validate() {
  const OrderFormRules::Errors errors = OrderFormRules::validate(model_->state(), model_->eyes());
  using Field = OrderFormRules::Field;
  // A field that passes gets an empty message, which replaces the one left by an earlier attempt.
  const auto message = [&errors](Field field) {
    const auto found = errors.find(field);
    return found == errors.end() ? QString() : found->second;
  };
  customer_->name()->field()->setError(message(Field::Name));
  customer_->whatsapp()->setError(message(Field::Whatsapp));
  vision_->right()->axis()->validate();
  vision_->left()->axis()->validate();
  fulfillment_->vendor()->field()->setError(message(Field::Vendor));
  fulfillment_->labCost()->setError(message(Field::LabCost));
  // Only the rules' errors decide; whatever the axis fields' own checks return is not used.
  return errors.empty();
}

// The save runs outside the form: its result reaches the form only while it lives.
void CustomerForm::_submitForm() {
  // The saving flag is tested first, so a second press during a save neither checks the fields
  // again nor starts another save.
  if (model_->state()._isSaving || !validate()) {
    return;
  }
  QCoro::connect(model_->_submitForm(), this, [this](const OrderFormModel::SaveResult& result) {
    if (result.saved) {
      afterSave(result);
    }
  });
}

void CustomerForm::afterSave(const OrderFormModel::SaveResult& result) {
  if (!result.whatsappOffer) {
    openReceipt(result.record);
    return;
  }
  const OrderWhatsappStep::Receipt receipt = *result.whatsappOffer;
  // The dialog answers after this method has returned. Hence the guarded pointer, which turns null
  // if the form is gone, and the copies of the receipt and the record, since `result` is only a
  // reference.
  QPointer<CustomerForm> self(this);
  WhatsappSendDialog::create(
      receipt.number,
      [self, receipt, record = result.record](WhatsappSendDialog::Choice choice) {
        if (!self) {
          return;
        }
        if (choice == WhatsappSendDialog::Choice::Send) {
          self->model_->launchWhatsApp(self->services_.urlLauncher, receipt);
        }
        // Reached for every choice: declining the message still leads to the receipt.
        self->openReceipt(record);
      },
      this)
      ->open();
}

void CustomerForm::openReceipt(const nlohmann::ordered_json& record) {
  // The receipt page is optional, and calling an empty std::function would throw.
  if (!services_.receiptPage) {
    return;
  }
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->push(services_.receiptPage(record));
  }
}

void CustomerForm::showNote(const FloatingNote& note) {
  FloatingMessage::queue(this, note.text, toneOf(note.tone), std::nullopt, note.milliseconds);
}
