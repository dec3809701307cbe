/*
 * Builds the form that records a sale and carries it from typing to the end of a save. Customer,
 * phone, remarks and payment live in their widgets, while the item rows live in model_, whose
 * rowsChanged signal makes syncRows() match the row widgets to it. A save runs as a coroutine in
 * SaleSaver, which is handed the form; inputs() gathers what the widgets hold, and finishSale()
 * resets the form or closes its dialog. Meanwhile saving_ keeps Escape from closing that dialog.
 */
#include "screens/sales/sale_form/add_sale_form.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/sale_form/sale_customer_field.h"
#include "screens/sales/sale_form/sale_footer.h"
#include "screens/sales/sale_form/sale_item_row.h"
#include "screens/sales/sale_form/sale_saver.h"
#include "services/session/session_keys.h"
#include "services/sync/write_outcome.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/text_label.h"
#include "widgets/app_buttons.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

// The stretch of the item table's columns: item, quantity, price; the line total's is fixed.
constexpr int kColumnStretch[] = {5, 2, 2};
// On a screen with 1000 usable pixels in height the form grows to 850 at most; the body scrolls
// beyond that, while header and footer stay in view.
constexpr double kMostScreenShare = 0.85;

using ui::textLabel;

QString sectionText(const char* key) { return l10n::text(key).toUpper(); }

}  // namespace

// The order matters: the footer and the body's widgets must exist before the first syncRows(),
// because chainTabOrder() at its end uses them all. That first call is made by hand, since the
// signal reports only later changes.
AddSaleForm::AddSaleForm(SaleFormServices services, bool keepOpen, std::function<void()> onSaved, QWidget* parent)
    : QFrame(parent),
      services_(services),
      keepOpen_(keepOpen),
      onSaved_(std::move(onSaved)),
      serial_(SaleRecord::serial(QDateTime::currentMSecsSinceEpoch())) {
  setObjectName(QStringLiteral("addSaleForm"));
  setProperty("kind", QStringLiteral("card"));
  setAutoFillBackground(true);
  setMaximumWidth(kMaxWidth);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * kMostScreenShare));
  }
  footer_ = new SaleFooter(model_, services_.currency, [this] { save(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader());
  layout->addWidget(buildBody(), 1);
  layout->addWidget(footer_);
  connect(&model_, &SaleFormModel::rowsChanged, this, &AddSaleForm::syncRows);
  syncRows();
  customer_->loadRecent();
}

QWidget* AddSaleForm::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(20, 16, 20, 12);
  row->setSpacing(10);
  row->addWidget(new IconLabel(ui::Icon::ShoppingBag, "heading", "accent"));
  row->addWidget(textLabel(l10n::text("create_new_sale"), "heading", "heading"), 1);
  auto* chip = new QFrame;
  chip->setProperty("kind", QStringLiteral("serialChip"));
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(10, 4, 10, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(new IconLabel(ui::Icon::Tag, "small", "indigo"));
  serialLabel_ = textLabel(QString(), "label", "indigo");
  serialLabel_->setText(l10n::text("serial") + QStringLiteral(": ") + l10n::leftToRight(serial_));
  chipRow->addWidget(serialLabel_);
  row->addWidget(chip);
  return header;
}

// Creates the fields the other methods use without a null test, among them customer_, phone_, and,
// through its two helpers, rowsLayout_, addRow_, remarks_ and payment_.
QWidget* AddSaleForm::buildBody() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 8, 20, 16);
  column->setSpacing(12);
  column->addWidget(PosUi::sectionTitle(sectionText("customer_information"), ui::Icon::User));
  // The field hands over the record of a chosen customer, and fillCustomer() takes the phone
  // number from it.
  customer_ = new SaleCustomerField(services_.api, [this](const Json& record) { fillCustomer(record); });
  phone_ = new QLineEdit;
  auto* customerRow = new QHBoxLayout;
  customerRow->setSpacing(12);
  customerRow->addWidget(customer_, 1);
  customerRow->addWidget(
      new DecoratedField(phone_, PosUi::input(QString(), {.hint = l10n::text("phone_number"), .icon = ui::Icon::Phone})),
      1);
  column->addLayout(customerRow);
  column->addWidget(PosUi::sectionTitle(sectionText("order_items"), ui::Icon::ShoppingBag));
  column->addWidget(buildItemTable());
  column->addWidget(buildRemarksAndPayment());
  column->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setWidget(body);
  // The body follows the width of the scroll area, which is why the horizontal bar can stay off.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab stops at the fields inside, not at the area that scrolls them.
  scroll->setFocusPolicy(Qt::NoFocus);
  return scroll;
}

QWidget* AddSaleForm::buildItemTable() {
  auto* table = new QWidget;
  auto* column = new QVBoxLayout(table);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  // The first three headings share the width 5:2:2. The fourth has the fixed width of
  // SaleItemRow's total and takes no stretch, so kColumnStretch needs no entry for it.
  const char* keys[] = {"product_details", "qty", "unit_price", "total"};
  for (int index = 0; index < 4; ++index) {
    QLabel* label = textLabel(l10n::text(keys[index]), "caption", "muted");
    if (index == 3) {
      label->setAlignment(Qt::AlignCenter);
      label->setFixedWidth(SaleItemRow::kTotalWidth);
      header->addWidget(label);
    } else {
      header->addWidget(label, kColumnStretch[index]);
    }
  }
  // Room over the rows' bin buttons, as wide as one at every zoom level.
  KitButton* binRoom = AppButtons::rowIcon(ui::Icon::Trash, ui::colors::danger, {}, QString());
  // A layout normally gives a hidden widget no space. Retaining the size keeps the button's width
  // reserved, so the headings stay over their columns.
  QSizePolicy keepRoom = binRoom->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  binRoom->setSizePolicy(keepRoom);
  binRoom->hide();
  header->addWidget(binRoom);
  column->addLayout(header);
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(8);
  column->addLayout(rowsLayout_);
  addRow_ = new KitButton(l10n::text("add_another_item"), PosUi::outlineButton(ui::colors::accent), ui::Icon::Plus);
  addRow_->setAction([this] { model_.addRow(); });
  column->addWidget(addRow_, 0, Qt::AlignLeading);
  return table;
}

QWidget* AddSaleForm::buildRemarksAndPayment() {
  auto* area = new QWidget;
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 8, 0, 0);
  row->setSpacing(16);
  remarks_ = new QPlainTextEdit;
  remarks_->setTabChangesFocus(true);
  remarks_->setPlaceholderText(l10n::text("add_notes_remarks_hint"));
  // Two lines of text plus 24 pixels: a line spacing of 16 gives a height of 56.
  remarks_->setFixedHeight(remarks_->fontMetrics().lineSpacing() * 2 + 24);
  row->addWidget(remarks_, 3);
  payment_ = new QComboBox;
  // These keys run parallel to kPaymentMethods, so both need the same length and order. The
  // translated label is what the cashier sees; the untranslated name goes in as item data, which
  // inputs() reads.
  const char* labels[] = {"payment_method_cash", "payment_method_card", "pos_tender_bank", "payment_method_others"};
  for (int index = 0; index < kPaymentMethods.size(); ++index) {
    payment_->addItem(l10n::text(labels[index]), kPaymentMethods[index]);
  }
  auto* payment = new QVBoxLayout;
  payment->setSpacing(4);
  payment->addWidget(textLabel(l10n::text("select_payment_method"), "caption", "muted"));
  payment->addWidget(payment_);
  payment->addStretch();
  row->addLayout(payment, 1);
  return area;
}

// Matches widgets to the model by row id, so a row that stays keeps its widget with its focus and
// cursor. If widgets exist for rows 1, 2 and 3 and the model now has 1 and 3, those two move to
// `kept`, and 2 is left in rows_ as the one to remove.
void AddSaleForm::syncRows() {
  std::map<int, SaleItemRow*> kept;
  for (const SaleRow& row : model_.rows()) {
    const auto found = rows_.find(row.id);
    if (found != rows_.end()) {
      kept.emplace(row.id, found->second);
      rows_.erase(found);
    } else {
      kept.emplace(row.id, new SaleItemRow(model_, row.id, services_));
    }
  }
  // A row's own bin button may be what removed it: it goes once its click has ended.
  for (auto& [id, gone] : rows_) {
    // Hiding takes the row out of sight and out of the layout at once, while the deletion waits
    // for the event loop.
    gone->hide();
    gone->deleteLater();
  }
  // rows_ must hold the new set before the loop below and chainTabOrder(), as both look up each
  // model row with at(), which throws for a missing id.
  rows_ = std::move(kept);
  for (const SaleRow& row : model_.rows()) {
    // Adding a widget that is already in the layout moves it to the end, so one pass over the
    // model puts old and new rows into its order.
    rowsLayout_->addWidget(rows_.at(row.id));
  }
  chainTabOrder();
}

// Runs after each change of rows, since a new row would otherwise come last and a removed one
// leaves the chain.
void AddSaleForm::chainTabOrder() {
  // The rows are made after the rest of the form, so Qt's own order would reach them last.
  QList<QWidget*> order{nameField(), phone_};
  for (const SaleRow& row : model_.rows()) {
    order << rows_.at(row.id)->tabStops();
  }
  order << addRow_ << remarks_ << payment_;
  order << footer_->discountField() << footer_->netField() << footer_->saveButton();
  for (qsizetype index = 1; index < order.size(); ++index) {
    // Each call links just one pair, so the list is walked from its second entry, joining every
    // widget to the one before it.
    setTabOrder(order.at(index - 1), order.at(index));
  }
}

// Walks the model rather than rows_, because the map is ordered by id, which need not be the order
// on screen.
QList<SaleItemRow*> AddSaleForm::rowWidgets() const {
  QList<SaleItemRow*> widgets;
  for (const SaleRow& row : model_.rows()) {
    widgets << rows_.at(row.id);
  }
  return widgets;
}

// Returns null for an id that has no widget.
SaleItemRow* AddSaleForm::rowWidget(int rowId) const {
  const auto found = rows_.find(rowId);
  return found == rows_.end() ? nullptr : found->second;
}

QLineEdit* AddSaleForm::nameField() const { return customer_->input(); }

// The contact number wins, and the WhatsApp number is used only when it is empty. With neither,
// the phone field is cleared, so the number of a customer chosen earlier does not stay behind.
void AddSaleForm::fillCustomer(const Json& record) {
  QString phone = json_values::textOrEmpty(json_values::member(record, "contact_number"));
  if (phone.isEmpty()) {
    phone = json_values::textOrEmpty(json_values::member(record, "whatsapp_number"));
  }
  phone_->setText(phone);
}

// The callback is empty because the saver reports through the form's own methods, leaving nothing
// to do when the task ends.
void AddSaleForm::save() {
  QCoro::Task<> saving = SaleSaver::save(this);
  QCoro::connect(std::move(saving), this, [] {});
}

// The flag and the footer change together; closeDialog() reads the flag.
void AddSaleForm::setSaving(bool saving) {
  saving_ = saving;
  footer_->setSaving(saving);
}

bool AddSaleForm::validate() { return customer_->validate(); }

// Copies the values at the moment of the call, so later typing does not alter them. The item rows
// are not included; they stay in model_.
SaleRecord::Inputs AddSaleForm::inputs() const {
  SaleRecord::Inputs inputs;
  inputs.shopId = SessionKeys::shopId();
  inputs.name = nameField()->text();
  inputs.phone = phone_->text();
  inputs.serial = serial_;
  inputs.remarks = remarks_->toPlainText();
  // The item's data, not its text: a translated label must not end up in the record.
  inputs.paymentMethod = payment_->currentData().toString();
  return inputs;
}

void AddSaleForm::note(const QString& text, bool error) { noteOn(this, text, error); }

// Static, so a message can be shown on another widget without needing a form.
void AddSaleForm::noteOn(QWidget* page, const QString& text, bool error) {
  FloatingMessage::show(page, text, error ? FloatingMessage::Tone::Plain : FloatingMessage::Tone::Success);
}

// A refused write leaves the switch and gets the last text, the only one that carries the
// outcome's own message.
QString AddSaleForm::outcomeText(const WriteOutcome& outcome) {
  switch (outcome.kind) {
    case WriteOutcome::Kind::Sent:
      return QStringLiteral("Sale recorded successfully on cloud!");
    case WriteOutcome::Kind::Kept:
      return QStringLiteral("Saved Offline! Transaction secured inside queue ledger.");
    case WriteOutcome::Kind::Refused:
      break;
  }
  return QStringLiteral("Operation Error: ") + outcome.message;
}

void AddSaleForm::notifySaved() {
  if (onSaved_) {
    onSaved_();
  }
}

// keepOpen_ is tested first, so such a form is reset even inside a dialog. Without it, a form
// outside a dialog keeps its contents. The saving state is lifted last, in each of the three
// cases.
void AddSaleForm::finishSale() {
  if (keepOpen_) {
    resetForNextSale();
  } else if (auto* dialog = qobject_cast<QDialog*>(window()); dialog != nullptr && window() != this) {
    dialog->accept();
  }
  setSaving(false);
}

void AddSaleForm::resetForNextSale() {
  nameField()->clear();
  // Takes away an error left under the name, which would otherwise greet the next customer.
  customer_->field()->setError(QString());
  phone_->clear();
  remarks_->clear();
  // The serial comes from the current time, and the label holds its own copy of the text, so both
  // are renewed for the next sale.
  serial_ = SaleRecord::serial(QDateTime::currentMSecsSinceEpoch());
  serialLabel_->setText(l10n::text("serial") + QStringLiteral(": ") + l10n::leftToRight(serial_));
  // Index 0 is "Cash", the first entry of kPaymentMethods.
  payment_->setCurrentIndex(0);
  model_.reset();
  // Comes last, after the model's reset, which may remove the row widget that had the focus.
  nameField()->setFocus(Qt::OtherFocusReason);
}

// Text made only of spaces does not count as typed. Of each item row the name and the price are
// looked at, so an untouched row does not cause a question on closing.
bool AddSaleForm::hasTypedInput() const {
  const auto typed = [](const QString& text) { return !text.trimmed().isEmpty(); };
  if (typed(nameField()->text()) || typed(phone_->text()) || typed(remarks_->toPlainText())) {
    return true;
  }
  return std::ranges::any_of(model_.rows(),
                             [&typed](const SaleRow& row) { return typed(row.name) || typed(row.price); });
}

void AddSaleForm::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimized window is
  // restored; the focus is then left where it was.
  if (event->spontaneous()) {
    return;
  }
  // Once shown, when the window can take the focus; not from a cashier already in the form.
  QTimer::singleShot(0, this, [this] {
    const QWidget* focus = QApplication::focusWidget();
    if (isVisible() && (focus == nullptr || !isAncestorOf(focus))) {
      nameField()->setFocus(Qt::OtherFocusReason);
    }
  });
}

// Other keys, and Escape in a form without a dialog, go on to QFrame. With nothing typed the
// dialog closes at once; otherwise the cashier is asked first.
void AddSaleForm::keyPressEvent(QKeyEvent* event) {
  auto* dialog = qobject_cast<QDialog*>(window());
  if (event->key() != Qt::Key_Escape || dialog == nullptr || dialog == static_cast<QWidget*>(this)) {
    QFrame::keyPressEvent(event);
    return;
  }
  // Taken here, before the dialog's own Escape closes it.
  event->accept();
  // The answer may arrive after the dialog is gone, and the guarded pointer is null by then.
  const QPointer<QDialog> shown(dialog);
  if (!hasTypedInput()) {
    closeDialog(shown);
    return;
  }
  QCoro::connect(ConfirmDeleteDialog::ask(this, {.title = l10n::text("discard_sale_title"),
                                                 .text = l10n::text("discard_sale_text"),
                                                 .icon = ui::Icon::ShoppingBag,
                                                 .confirmText = l10n::text("discard"),
                                                 .cancelText = l10n::text("keep_editing")}),
                 this, [this, shown](bool discard) {
                   if (discard) {
                     closeDialog(shown);
                   }
                 });
}

// Both tests are made at the moment of closing, not when Escape was pressed, because a save may
// have started or the dialog vanished while the question was open.
void AddSaleForm::closeDialog(const QPointer<QDialog>& dialog) {
  if (dialog && !isSaving()) {
    dialog->reject();
  }
}
