/*
 * Builds the shop's profile form once from the values it is given and hands back what the owner
 * typed. The constructor stacks the identity card, the two cards and, while editing, the button
 * bar; addField() files the inputs in fields_, which values() reads and showErrors() marks.
 * Nothing is checked or saved here: clicks leave as signals, and the receiver asks for values()
 * and receiptTemplate(). Resizing only turns the layout of the two cards between a row and a
 * column.
 */
#include "screens/shop/shop_profile_tab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/shop/shop_identity_card.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/wrap_layout.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_input.h"

namespace {

using Field = ShopProfile::Field;

// These tokens are only shown as hint chips; nothing in this class fills them in or checks that
// the template uses them.
const char* const kPlaceholders[] = {"{customer_name}",  "{shop_name}",      "{serial_no}",      "{delivery_date}",
                                     "{total_amount}",   "{advance_amount}", "{balance_amount}", "{currency}"};

QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setProperty("role", QStringLiteral("caption"));
  label->setProperty("tone", QStringLiteral("muted"));
  label->setWordWrap(true);
  return label;
}

QWidget* column(const QList<QWidget*>& children, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  for (QWidget* child : children) {
    layout->addWidget(child);
  }
  return box;
}

// Gives null when the field's editor is not a QLineEdit. values() uses the result unchecked, so
// what goes into fields_ must wrap a line edit, as addField() does.
QLineEdit* lineEditOf(const DecoratedField* field) { return qobject_cast<QLineEdit*>(field->editor()); }

}  // namespace

ShopProfileTab::ShopProfileTab(const Params& params, QWidget* parent)
    : QWidget(parent),
      editing_(params.editing),
      identity_(new ShopIdentityCard(params.values, params.editing, params.logoFile, this)) {
  setObjectName(QStringLiteral("shopProfileTab"));
  connect(identity_, &ShopIdentityCard::logoRequested, this, &ShopProfileTab::logoRequested);
  connect(identity_, &ShopIdentityCard::resetPasswordRequested, this, &ShopProfileTab::resetPasswordRequested);

  // Must exist before the first resize event, since resizeEvent() uses it unchecked. It starts as
  // a column, and the width then decides the direction.
  cards_ = new QBoxLayout(QBoxLayout::TopToBottom);
  cards_->setSpacing(16);
  // The factors 6 and 5 divide the width when the cards stand side by side: of 1116 pixels, 16 go
  // to the gap and the other 1100 split into about 600 and 500, as far as the minimum sizes allow.
  cards_->addWidget(buildBusinessCard(params.values), 6);
  cards_->addWidget(buildMessageCard(params.receiptTemplate), 5);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(identity_);
  layout->addLayout(cards_);
  if (editing_) {
    layout->addWidget(buildEditBar());
  }
  // Takes up spare height, so the cards stay at the top of a tall page.
  layout->addStretch();
}

// Use each key once: a second insert under the same key would replace the pointer in fields_,
// while the first input stayed on the tab and was no longer read or marked.
DecoratedField* ShopProfileTab::addField(Field which, const QString& label, ui::Icon icon, const QString& text,
                                         Qt::InputMethodHints keyboard) {
  auto* input = new QLineEdit(text, this);
  input->setReadOnly(!editing_);
  input->setEnabled(editing_);
  input->setInputMethodHints(keyboard);
  auto* field = new DecoratedField(input, AppInput::deco(label, icon, {.enabled = editing_}), this);
  fields_.insert(which, field);
  return field;
}

QWidget* ShopProfileTab::buildBusinessCard(const ShopProfile::Values& values) {
  // The positions in fullWidth count from 0 in children, where 2 and 3 are the email and the
  // address; reordering the children means changing them as well.
  auto* business = new AppFieldGrid(
      {.children = {addField(Field::ShopName, l10n::text("shop_name"), ui::Icon::Building, values.shopName,
                             Qt::ImhNone),
                    addField(Field::ContactNumber, l10n::text("contact_number"), ui::Icon::Phone,
                             values.contactNumber, Qt::ImhDialableCharactersOnly),
                    addField(Field::Email, l10n::text("email_address"), ui::Icon::Envelope, values.email,
                             Qt::ImhEmailCharactersOnly),
                    addField(Field::Address, l10n::text("complete_shop_address"), ui::Icon::MapMarker,
                             values.address, Qt::ImhNone)},
       .maxColumns = 2,
       .fullWidth = {2, 3}});
  auto* regional = new AppFieldGrid(
      {.children = {addField(Field::Currency, l10n::text("currency_label"), ui::Icon::Exchange, values.currency,
                             Qt::ImhNone),
                    addField(Field::CountryCode, l10n::text("country_code_label"), ui::Icon::Flag,
                             values.countryCode, Qt::ImhNone)},
       .maxColumns = 2});
  return column({new StockPanel({.title = l10n::text("business_information"),
                                 .icon = ui::Icon::Building,
                                 .color = ui::colors::accent,
                                 .child = business}),
                 new StockPanel({.title = l10n::text("regional_settings"),
                                 .icon = ui::Icon::Globe,
                                 .color = ui::colors::accent,
                                 .child = regional})},
                this);
}

QWidget* ShopProfileTab::buildMessageCard(const QString& receiptTemplate) {
  auto* content = new QWidget(this);
  auto* chips = new WrapLayout(8, 8);
  for (const char* placeholder : kPlaceholders) {
    auto* chip = new QLabel(QLatin1String(placeholder), content);
    chip->setProperty("kind", QStringLiteral("placeholderChip"));
    // A token is literal text that has to be typed exactly so. In a right-to-left interface its
    // braces could otherwise be drawn on the wrong side.
    chip->setLayoutDirection(Qt::LeftToRight);
    chips->addWidget(chip);
  }
  template_ = new QPlainTextEdit(receiptTemplate, content);
  // Tab would otherwise put a tab character into the message and keep keyboard users from moving
  // on to the buttons.
  template_->setTabChangesFocus(true);
  template_->setObjectName(QStringLiteral("receiptTemplate"));
  template_->setReadOnly(!editing_);
  template_->setEnabled(editing_);
  template_->setPlaceholderText(l10n::text("message_template"));
  // Room for eight lines of the current font plus 16 pixels for the frame and margins: with a line
  // spacing of 17 that is 17 * 8 + 16 = 152.
  template_->setMinimumHeight(template_->fontMetrics().lineSpacing() * 8 + 16);

  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(caption(l10n::text("whatsapp_template_hint"), content));
  layout->addLayout(chips);
  layout->addWidget(template_);
  return new StockPanel({.title = l10n::text("whatsapp_message"),
                         .icon = ui::Icon::Comments,
                         .color = ui::colors::whatsApp,
                         .child = content});
}

// Called only while editing, so a read-only tab has neither button. The buttons just emit signals:
// the inputs keep their text until the page acts.
QWidget* ShopProfileTab::buildEditBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("shopEditBar"));
  bar->setProperty("kind", QStringLiteral("card"));
  auto* discard = new QPushButton(ui::icon(ui::Icon::Times), l10n::text("discard"), bar);
  discard->setObjectName(QStringLiteral("discardButton"));
  discard->setProperty("kind", QStringLiteral("ghost"));
  auto* save = new QPushButton(ui::icon(ui::Icon::Check, ui::colors::surface), l10n::text("save_changes"), bar);
  save->setObjectName(QStringLiteral("saveProfileButton"));
  save->setProperty("kind", QStringLiteral("primary"));
  for (QPushButton* button : {discard, save}) {
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(discard, &QPushButton::clicked, this, &ShopProfileTab::discardRequested);
  connect(save, &QPushButton::clicked, this, &ShopProfileTab::saveRequested);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(18, 12, 18, 12);
  // The stretch of 1 gives the hint all spare width and so pushes both buttons to the trailing
  // edge.
  layout->addWidget(caption(l10n::text("shop_editing_hint"), bar), 1);
  layout->addWidget(discard);
  layout->addWidget(save);
  return bar;
}

// Every entry of ShopProfile::kFields needs an input from addField(): fields_.value() gives null
// for a missing key, and that null would be dereferenced here. A new profile field therefore needs
// its addField() call too. The text is returned as typed, without trimming.
ShopProfile::Values ShopProfileTab::values() const {
  ShopProfile::Values values;
  for (Field which : ShopProfile::kFields) {
    values[which] = lineEditOf(fields_.value(which))->text();
  }
  return values;
}

QString ShopProfileTab::receiptTemplate() const { return template_->toPlainText(); }

void ShopProfileTab::showErrors(const QMap<Field, QString>& errors) {
  for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
    // A key missing from errors yields an empty string, so one pass both sets and clears: with a
    // message for the email only, the other fields get an empty error.
    it.value()->setError(errors.value(it.key()));
  }
}

void ShopProfileTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The limit itself counts as wide: 900 pixels give a row, 899 a column. The width is the tab's
  // own, not the window's.
  cards_->setDirection(event->size().width() >= kSideBySideWidth ? QBoxLayout::LeftToRight
                                                                 : QBoxLayout::TopToBottom);
}
