/*
 * Runs the form that adds a bill or a payment through the ledger controller. open() creates a
 * shared LedgerEntryDialog, builds the buttons and the body around it and shows the dialog;
 * submit() then reads the fields, locks the form, awaits addEntry() and either accepts the dialog
 * or unlocks it with an error. The shared object is kept alive by the button handlers and by a
 * running submit(), while its widgets and the controller are held through QPointers, so each can
 * vanish during the wait.
 */
#include "screens/vendors/ledger/ledger_entry_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/vendors/ledger/ledger_tracking_id.h"
#include "screens/vendors/ledger/vendor_ledger_controller.h"
#include "ui/amount_validator.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_input.h"

namespace {

constexpr int kDescriptionLines = 2;

// The comparison is exact, so any type other than "Purchase" gets the payment texts, icon and
// colour.
bool isPurchase(const QString& type) { return type == QLatin1String("Purchase"); }

}  // namespace

AppDialog* LedgerEntryDialog::open(QWidget* context, VendorLedgerController& controller, const QString& type,
                                   const QString& currency) {
  // The constructor is private, which rules out std::make_shared here.
  auto self = std::shared_ptr<LedgerEntryDialog>(new LedgerEntryDialog(controller, type));
  const bool purchase = isPurchase(type);
  const QRgb color = purchase ? ui::colors::danger : ui::colors::success;
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [self] {
    if (self->dialog_ && !self->saving_) {
      self->dialog_->reject();
    }
  });
  cancel->setObjectName(QStringLiteral("cancelEntry"));
  // Dropping the local task does not stop the coroutine: QCoro lets it run on, and its own copy of
  // `self` keeps the state alive until it finishes.
  KitButton* save = AppButtons::primary(
      l10n::text("save_entry"), [self] { QCoro::Task<> saving = submit(self); },
      {.color = color, .icon = ui::Icon::Check});
  save->setObjectName(QStringLiteral("saveEntry"));
  self->cancel_ = cancel;
  self->save_ = save;
  auto* dialog = new AppDialog({.title = l10n::text(purchase ? "add_bill_purchased" : "add_payment_to_vendor"),
                                .subtitle = controller.vendorName(),
                                .icon = purchase ? ui::Icon::ShoppingBag : ui::Icon::Money,
                                .color = color,
                                .child = self->body(currency),
                                .actions = {cancel, save},
                                .maxWidth = 520},
                               context);
  dialog->setObjectName(QStringLiteral("ledgerEntryDialog"));
  self->dialog_ = dialog;
  dialog->open();
  // body() has set amount_ by now, as it ran while the dialog's parameters were being built.
  self->amount_->setFocus();
  return dialog;
}

LedgerEntryDialog::LedgerEntryDialog(VendorLedgerController& controller, QString type)
    : controller_(&controller), type_(std::move(type)) {}

QWidget* LedgerEntryDialog::body(const QString& currency) {
  const bool purchase = isPurchase(type_);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);

  amount_ = new QLineEdit;
  amount_->setObjectName(QStringLiteral("entryAmount"));
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  amount_->setValidator(new AmountValidator(amount_));
  layout->addWidget(new DecoratedField(
      amount_, AppInput::deco(l10n::text("amount_required"), ui::Icon::Money, {.prefixText = currency + u' '})));

  tracking_ = new QLineEdit(purchase ? LedgerTrackingId::next() : QString());
  tracking_->setObjectName(QStringLiteral("entryTracking"));
  layout->addWidget(new DecoratedField(
      tracking_, AppInput::deco(l10n::text(purchase ? "tracking_bill_id" : "reference_number"), ui::Icon::Tag,
                                {.helper = l10n::text(purchase ? "auto_generated_bill_hint" : "optional")})));

  description_ = new QPlainTextEdit;
  description_->setTabChangesFocus(true);
  description_->setObjectName(QStringLiteral("entryDescription"));
  // The font from the style is applied on polishing, so the metrics below would otherwise measure
  // the wrong font. With a line spacing of 18 the height is 18 * 2 + 16 = 52.
  description_->ensurePolished();
  description_->setFixedHeight(description_->fontMetrics().lineSpacing() * kDescriptionLines + 16);
  layout->addWidget(
      new DecoratedField(description_, AppInput::deco(l10n::text("description_items_info"), ui::Icon::FileText)));
  return content;
}

// saving_ is the flag that cancel and submit() test; the widgets only mirror it. Each pointer is
// checked because the dialog may be gone when a save ends.
void LedgerEntryDialog::setSaving(bool saving) {
  saving_ = saving;
  if (dialog_) {
    dialog_->setClosable(!saving);
  }
  if (cancel_) {
    cancel_->setEnabled(!saving);
  }
  if (save_) {
    save_->setText(l10n::text(saving ? "saving" : "save_entry"));
    save_->setBusy(saving);
  }
}

QCoro::Task<> LedgerEntryDialog::submit(std::shared_ptr<LedgerEntryDialog> self) {
  // A second click while an entry is on its way ends here, so the same form is not posted twice at
  // once.
  if (self->saving_ || !self->dialog_ || !self->controller_) {
    co_return;
  }
  const QString typed = self->amount_->text().trimmed();
  const std::optional<qint64> amount = TypedMoney::read(typed);
  // Empty input and a readable amount that is not positive, such as "0", ask for a valid amount;
  // text that cannot be read at all gets its own message.
  if (!amount || *amount <= 0) {
    FloatingMessage::show(self->dialog_,
                          l10n::text(amount || typed.isEmpty() ? "please_enter_valid_amount" : "amount_unreadable"));
    co_return;
  }
  self->setSaving(true);
  QCoro::Task<std::optional<QString>> adding = self->controller_->addEntry(
      self->type_, *amount, self->tracking_->text(), self->description_->toPlainText());
  const std::optional<QString> failure = co_await adding;
  // No value means the entry was saved; a value is the error text to show.
  if (!failure) {
    if (self->dialog_) {
      self->dialog_->accept();
    }
    co_return;
  }
  // Unlocks the form with its fields untouched, so the user can try again.
  self->setSaving(false);
  if (self->dialog_) {
    FloatingMessage::show(self->dialog_, *failure, FloatingMessage::Tone::Error);
  }
}
