/*
 * Lets the user enter the order's payment details and shows the sums that follow from them. Edits
 * go one way: a handler writes the raw text or choice into the model's state, then calls the model
 * to recalculate or to note the change. The other way is refresh(), which rewrites the widgets
 * from that state. Nothing here listens to the model, so its owner must call refresh() after a
 * change. The two discount fields share one text in the state, and the percent flag says how to
 * read it.
 */
#include "screens/customers/order/form/payment_section.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/form_helpers/customer_form_widgets.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/order_section.h"
#include "screens/customers/order/order_form_model.h"
#include "screens/customers/order/order_form_rules.h"
#include "screens/customers/order/order_settings.h"
#include "ui/decorated_field.h"

namespace {

QPushButton* chip(const QString& text) {
  auto* button = new QPushButton(text);
  button->setProperty("kind", QStringLiteral("discountChip"));
  button->setCheckable(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// Both discount fields come from here and differ in label and hint; the input hint only suggests a
// numeric keyboard and does not reject other characters.
DecoratedField* discountField(const QString& label, const QString& hint) {
  FieldDecoration decoration = OrderFields::_denseDecoration(label, ui::Icon::Tag);
  decoration.hint = hint;
  auto* line = new QLineEdit;
  line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return new DecoratedField(line, decoration);
}

}  // namespace

PaymentSection::PaymentSection(OrderFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      total_(OrderFields::buildTextField("actual_total", ui::Icon::Money,
                                         {.amount = true, .keyboard = Qt::ImhFormattedNumbersOnly})),
      discountAmount_(discountField(l10n::text("discount_amount"), QStringLiteral("e.g. 500"))),
      discountPercent_(discountField(l10n::text("discount_percent"), QStringLiteral("e.g. 10"))),
      amountChip_(chip(OrderSettings::currency())),
      percentChip_(chip(QStringLiteral("%"))),
      discountLine_(new QLabel),
      taxLine_(new QFrame),
      advance_(OrderFields::buildTextField("advance_received", ui::Icon::Money,
                                           {.amount = true, .keyboard = Qt::ImhFormattedNumbersOnly})),
      balance_(new QLabel),
      paymentType_(new QComboBox),
      due_(OrderFields::buildTextField("delivery_date_time", ui::Icon::Calendar)) {
  // Binds a field to one text of the state. textEdited fires for the user's typing but not for
  // setText(), so text set by code is not written back as an edit. The state must be set first,
  // since _calculateBalance() takes no argument and can see the new text only there.
  const auto amountField = [this](DecoratedField* field, QString OrderFormState::* member) {
    connect(OrderFields::lineOf(field), &QLineEdit::textEdited, this, [this, member](const QString& text) {
      model_.state().*member = text;
      model_._calculateBalance();
    });
  };
  amountField(total_, &OrderFormState::_totalController);
  // Amount and percentage write the same member: 10 typed as an amount is still 10 when
  // choosePercent() changes the mode, but is then read as 10 percent.
  amountField(discountAmount_, &OrderFormState::_discountController);
  amountField(discountPercent_, &OrderFormState::_discountController);
  amountField(advance_, &OrderFormState::_advanceController);
  connect(amountChip_, &QPushButton::clicked, this, [this] { choosePercent(false); });
  connect(percentChip_, &QPushButton::clicked, this, [this] { choosePercent(true); });

  taxLine_->setProperty("kind", QStringLiteral("taxLine"));
  // Three parts side by side, so each amount keeps its place in either reading direction.
  auto* taxRow = new QHBoxLayout(taxLine_);
  taxRow->setContentsMargins(12, 8, 12, 8);
  taxRow->setSpacing(16);
  // refresh() addresses these labels by position 0, 1 and 2, so all three must exist before it
  // first runs. The net total takes just its own width, and the other two share the rest.
  for (int part = 0; part < 3; ++part) {
    auto* label = new QLabel;
    label->setProperty("role", part == 2 ? QStringLiteral("formHeading") : QString());
    taxParts_ << label;
    taxRow->addWidget(label, part == 2 ? 0 : 1);
  }

  // The shown text is translated while the item data is the fixed word kept in the state, so a
  // stored payment type does not depend on the language.
  paymentType_->addItem(l10n::text("payment_cash"), QStringLiteral("Cash"));
  paymentType_->addItem(l10n::text("payment_card"), QStringLiteral("Card"));
  paymentType_->addItem(l10n::text("payment_others"), QStringLiteral("Others"));
  // activated fires for a user's choice and not for setCurrentIndex(), so refresh() can set the
  // index without changing the state.
  connect(paymentType_, &QComboBox::activated, this, [this](int index) {
    model_.state()._paymentType = paymentType_->itemData(index).toString();
    model_.touch();
  });
  auto* paymentField = OrderFields::choiceField(paymentType_, l10n::text("payment_type"), ui::Icon::Money);
  QLineEdit* due = OrderFields::lineOf(due_);
  // The date comes from the picker alone; the line takes no typing, and its mouse events reach
  // eventFilter() through the filter installed here.
  due->setReadOnly(true);
  due->setCursor(Qt::PointingHandCursor);
  due->installEventFilter(this);

  auto* section = new OrderSection("payment_details", ui::Icon::Money, ui::colors::success);
  section->addRow(OrderFields::row({total_, discountBlock()}));
  section->addRow(taxLine_);
  section->addRow(OrderFields::row({advance_, balanceBox()}));
  section->addRow(OrderFields::row({paymentField, due_}));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(section);
  // Runs last, when every widget it writes to has been created and placed.
  refresh();
}

// Both fields sit in the row with equal stretch, but refresh() shows one at a time, so the visible
// one gets the whole width beside the chips.
QWidget* PaymentSection::discountBlock() {
  auto* block = new QWidget;
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  row->addWidget(discountAmount_, 1);
  row->addWidget(discountPercent_, 1);
  row->addWidget(amountChip_);
  row->addWidget(percentChip_);
  column->addLayout(row);
  discountLine_->setProperty("kind", QStringLiteral("discountLine"));
  column->addWidget(discountLine_);
  return block;
}

QWidget* PaymentSection::balanceBox() {
  auto* box = new QFrame;
  box->setProperty("kind", QStringLiteral("balanceBox"));
  auto* caption = new QLabel(l10n::text("balance"));
  caption->setProperty("tone", QStringLiteral("muted"));
  balance_->setProperty("kind", QStringLiteral("balanceValue"));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(14, 8, 14, 8);
  layout->addWidget(caption, 1);
  layout->addWidget(balance_);
  return box;
}

void PaymentSection::choosePercent(bool percent) {
  // Only a real change of mode recalculates. A checkable button flips itself on a click, so a
  // click on the chosen chip would leave it unchecked; refresh() checks it again from the state.
  if (model_.state()._isPercentDiscount != percent) {
    model_.state()._isPercentDiscount = percent;
    model_._calculateBalance();
  } else {
    refresh();  // tapping the chosen chip changes nothing
  }
}

// Writes the whole state to the widgets and changes nothing in the model, so it can be called at
// any time and repeatedly.
void PaymentSection::refresh() {
  const OrderFormState& state = model_.state();
  OrderFields::show(OrderFields::lineOf(total_), state._totalController);
  OrderFields::show(OrderFields::lineOf(discountAmount_), state._discountController);
  OrderFields::show(OrderFields::lineOf(discountPercent_), state._discountController);
  // Both fields receive the text above, and the flag picks the one to show; the chips below follow
  // the same flag, so field and chip agree.
  discountAmount_->setVisible(!state._isPercentDiscount);
  discountPercent_->setVisible(state._isPercentDiscount);
  OrderFields::show(OrderFields::lineOf(advance_), state._advanceController);
  OrderFields::show(OrderFields::lineOf(due_), state._dueDate);
  amountChip_->setChecked(!state._isPercentDiscount);
  percentChip_->setChecked(state._isPercentDiscount);
  const std::optional<QString> line = OrderFormRules::discountLine(state, l10n::text("discount"));
  discountLine_->setVisible(line.has_value());
  discountLine_->setText(l10n::leftToRight(line.value_or(QString())));
  const std::optional<OrderFormRules::TaxLine> tax = OrderFormRules::taxLine(state);
  taxLine_->setVisible(tax.has_value());
  // Without tax the line is hidden and its labels keep their former texts.
  if (tax) {
    taxParts_.at(0)->setText(l10n::text("subtotal") + QStringLiteral(": ") + l10n::leftToRight(tax->subtotal));
    taxParts_.at(1)->setText(l10n::leftToRight(tax->taxCaption + QLatin1Char(' ') + tax->tax));
    taxParts_.at(2)->setText(l10n::text("net_total") + QStringLiteral(": ") + l10n::leftToRight(tax->total));
  }
  balance_->setText(l10n::leftToRight(state._balanceController.isEmpty() ? QStringLiteral("0")
                                                                          : state._balanceController));
  // findData() answers -1 for a type that is not in the list; the lower bound of 0 then shows the
  // first entry, cash, instead of a blank box.
  paymentType_->setCurrentIndex(std::max(0, paymentType_->findData(state._paymentType)));
}

// Removes the direction marks that refresh() adds, so the result can be compared with plain text.
// While tax is off these are the texts last shown, or empty ones if there were none.
QStringList PaymentSection::taxTexts() const {
  QStringList texts;
  for (const QLabel* part : taxParts_) {
    texts << l10n::withoutLeftToRightMarks(part->text());
  }
  return texts;
}

// Decides by the state, as refresh() does, and not by which field is visible, so it is also right
// while the section itself is hidden.
DecoratedField* PaymentSection::discount() const {
  return model_.state()._isPercentDiscount ? discountPercent_ : discountAmount_;
}

// Opens the picker when the mouse is released on the date line, starting from the date in the
// state; only a picked value changes that state. The event is passed on afterwards, so the line
// still handles it.
bool PaymentSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OrderFields::lineOf(due_) && event->type() == QEvent::MouseButtonRelease) {
    CustomerFormWidgets::pickDateAndTime(this, model_.state()._dueDate, [this](const QString& picked) {
      model_.state()._dueDate = picked;
      model_.touch();
    });
  }
  return QWidget::eventFilter(watched, event);
}
