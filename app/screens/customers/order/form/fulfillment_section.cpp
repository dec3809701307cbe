/*
 * Keeps the delivery and outsourcing inputs in step with the form's state. User input is written
 * straight into the state, and the mode and the switch also call touch() on the model, while the
 * address and lab cost texts do not. refresh() goes the other way: it copies the state into the
 * widgets and shows or hides the address and the vendor box. The constructor ends with a refresh,
 * which needs the panel that outsourcePanel() makes.
 */
#include "screens/customers/order/form/fulfillment_section.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/order/form/order_fields.h"
#include "screens/customers/order/form/order_section.h"
#include "screens/customers/order/form/vendor_search.h"
#include "screens/customers/order/order_form_model.h"
#include "ui/decorated_field.h"
#include "ui/toggle_switch.h"

FulfillmentSection::FulfillmentSection(OrderFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      mode_(new QComboBox),
      switch_(new ToggleSwitch),
      address_(OrderFields::buildTextField("Complete Delivery Address", ui::Icon::MapMarker)),
      vendorBox_(new QFrame),
      vendor_(new VendorSearch(model)),
      labCost_(OrderFields::buildTextField("lab_cost", ui::Icon::Money,
                                           {.amount = true, .keyboard = Qt::ImhFormattedNumbersOnly})) {
  // The translated text is what the user sees; the item data is the fixed value kept in the state,
  // so the stored mode does not depend on the language.
  mode_->addItem(l10n::text("self_collection"), QStringLiteral("Self-Collection"));
  mode_->addItem(l10n::text("delivery_courier"), QStringLiteral("Delivery"));
  auto* modeField = OrderFields::choiceField(mode_, l10n::text("fulfillment_mode"), ui::Icon::Send);
  // activated fires only for a user's choice, so setCurrentIndex in refresh() does not come back
  // here.
  connect(mode_, &QComboBox::activated, this, [this](int index) {
    model_.state()._fulfillmentMode = mode_->itemData(index).toString();
    model_.touch();
  });
  connect(switch_, &ToggleSwitch::toggled, this, [this](bool on) {
    // toggled also fires when refresh() calls setChecked. The state then holds the same value
    // already, and this check keeps the refresh from touching the model again.
    if (model_.state()._isOutsourced != on) {
      model_.state()._isOutsourced = on;
      model_.touch();
    }
  });
  switch_->setCheckable(true);
  connect(OrderFields::lineOf(address_), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.state()._deliveryAddressController = text; });
  connect(OrderFields::lineOf(labCost_), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.state()._labCostController = text; });

  vendorBox_->setProperty("kind", QStringLiteral("vendorBox"));
  auto* notice = new QLabel(l10n::text("vendor_bill_notice"));
  notice->setWordWrap(true);
  auto* box = new QVBoxLayout(vendorBox_);
  box->setContentsMargins(12, 12, 12, 12);
  box->setSpacing(10);
  box->addWidget(notice);
  // The vendor search gets two thirds of the row's free width and the lab cost one third.
  box->addWidget(OrderFields::row({vendor_, labCost_}, {2, 1}));

  auto* section = new OrderSection("order_fulfillment_outsourcing", ui::Icon::Send, ui::colors::warning);
  section->addRow(OrderFields::row({modeField, outsourcePanel()}));
  section->addRow(address_);
  section->addRow(vendorBox_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(section);
  refresh();
}

// Makes panel_ and places switch_ in it. It must run before the first refresh(), which reads
// panel_ without a null check.
QWidget* FulfillmentSection::outsourcePanel() {
  panel_ = new QFrame;
  panel_->setProperty("kind", QStringLiteral("outsourcePanel"));
  auto* title = new QLabel(l10n::text("outsource_to_vendor_lab"));
  title->setProperty("role", QStringLiteral("formHeading"));
  title->setWordWrap(true);
  auto* subtitle = new QLabel(l10n::text("enable_if_outsourced"));
  subtitle->setProperty("tone", QStringLiteral("muted"));
  subtitle->setWordWrap(true);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(12, 8, 12, 8);
  row->addLayout(texts, 1);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  return panel_;
}

void FulfillmentSection::refresh() {
  const OrderFormState& state = model_.state();
  // findData gives -1 for a mode that is not in the list; max turns that into 0, so the first
  // entry, Self-Collection, is shown. The state itself is not changed.
  mode_->setCurrentIndex(std::max(0, mode_->findData(state._fulfillmentMode)));
  switch_->setChecked(state._isOutsourced);
  // Qt does not reapply a style sheet when a dynamic property changes, so the panel is unpolished
  // and polished again. An unset property reads as false, so a panel that starts switched off
  // skips this.
  if (panel_->property("on").toBool() != state._isOutsourced) {
    panel_->setProperty("on", state._isOutsourced);
    panel_->style()->unpolish(panel_);
    panel_->style()->polish(panel_);
  }
  address_->setVisible(state._fulfillmentMode == QLatin1String("Delivery"));
  OrderFields::show(OrderFields::lineOf(address_), state._deliveryAddressController);
  vendorBox_->setVisible(state._isOutsourced);
  OrderFields::show(OrderFields::lineOf(labCost_), state._labCostController);
  vendor_->refresh();
}
