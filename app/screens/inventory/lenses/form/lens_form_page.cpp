/*
 * Builds and runs the form that adds one lens, adds a range of them, or edits an existing one.
 * What the user enters is written into values_, and refresh() carries values_ and bulk_ back to
 * the dropdowns, chips, grids and counters. Saving checks the fields, turns values_ into one or
 * more records, sends them asynchronously and reports the outcome through tellSaveResult(), which
 * closes the page on success. Text lines write to values_ without a refresh. Whether a lens was
 * passed in decides between adding and editing for the page's whole life, and saving_ keeps a
 * second save from starting.
 */
#include "screens/inventory/lenses/form/lens_form_page.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/lenses/form/lens_success_overlay.h"
#include "screens/inventory/lenses/form/model/lens_ids.h"
#include "screens/inventory/lenses/form/model/lens_save.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/inventory/generated_barcode.h"
#include "screens/inventory/stock_list/stock_form_columns.h"
#include "ui/amount_validator.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_form_section.h"
#include "widgets/app_input.h"

namespace {

using Field = LensFormModel::Field;

// Only the visible text is passed through leftToRight(). The list keeps the bare entry as item
// data, and lookups and values_ work with that.
QString signedPowerLabel(const QString& entry) { return l10n::leftToRight(entry); }

}  // namespace

// values_ is filled from lens_, so lens_ has to be initialised first. In the body, buildSections()
// creates columns_ before placeSections() fills it, and refresh() comes after the sections and the
// bottom bar because it writes to widgets from both.
LensFormPage::LensFormPage(FrameServices services, std::optional<LensModel> lens, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      lens_(std::move(lens)),
      values_(LensFormModel::startingValues(lens_)) {
  setObjectName(QStringLiteral("lensFormPage"));
  header_ = new StockPageHeader({.title = l10n::text(isEdit() ? "edit_lens" : "add_lens"),
                                 .subtitle = l10n::text(isEdit() ? "lns_ui_form_sub_edit" : "lns_ui_form_sub_add"),
                                 .icon = isEdit() ? ui::Icon::Pencil : ui::Icon::Plus,
                                 .onBack = [this] { close(std::nullopt); }},
                                this);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("bulkProgress"));
  progress_->setMaximumHeight(16);
  // Qt puts the current value for %v and the maximum for %m: 12 answered lenses of 40 read "12 /
  // 40".
  progress_->setFormat(QStringLiteral("%v / %m"));
  progress_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(progress_);
  layout->addWidget(new ClearScrollArea(buildSections(), this), 1);
  layout->addWidget(buildBottomBar());
  placeSections(false);
  // Qt stacks later siblings above earlier ones, so creating the overlay after the header, scroll
  // area and bottom bar puts it over them.
  overlay_ = new LensSuccessOverlay(this);
  refresh();
}

// Without a navigator above `context` nothing is opened and onSaved is dropped. Otherwise onSaved
// runs only when the page closes with true; a cancelled page emits no closedWith at all.
void LensFormPage::open(QWidget* context, FrameServices services, std::optional<LensModel> lens,
                        std::function<void()> onSaved) {
  Navigator* navigator = Navigator::of(context);
  if (!navigator) {
    return;
  }
  auto* page = new LensFormPage(std::move(services), std::move(lens));
  connect(page, &LensFormPage::closedWith, navigator, [onSaved = std::move(onSaved)](bool saved) {
    if (saved && onSaved) {
      onSaved();
    }
  });
  navigator->push(page);
}

// Ties a line edit to one member of values_ through a member pointer. The starting text is set in
// the constructor, before the connection exists; after that each change of text, typed or set by
// code, is copied to values_. The line is also kept under its name in lines_.
QLineEdit* LensFormPage::addLine(const char* name, QString LensFormValues::* value) {
  auto* line = new QLineEdit(values_.*value, this);
  line->setObjectName(QString::fromLatin1(name));
  connect(line, &QLineEdit::textChanged, this, [this, value](const QString& text) { values_.*value = text; });
  lines_[name] = line;
  return line;
}

// Like addLine(), but the value is written only on activated, which Qt emits for a user's choice
// and not for setCurrentIndex(). That lets refresh() clear the selection for a stored text missing
// from the list without wiping that text from values_.
QComboBox* LensFormPage::addDropdown(const char* name, const QStringList& entries, QString LensFormValues::* value) {
  auto* list = new QComboBox(this);
  list->setObjectName(QString::fromLatin1(name));
  for (const QString& entry : entries) {
    list->addItem(signedPowerLabel(entry), entry);
  }
  connect(list, &QComboBox::activated, this, [this, list, value](int index) {
    values_.*value = list->itemData(index).toString();
    refresh();
  });
  dropdowns_[name] = list;
  return list;
}

// `required` only adds " *" to the label; whether a field may be left empty is decided by
// LensFormModel::fieldErrors(). Fields that can show such an error are also put in checked_ by the
// caller.
DecoratedField* LensFormPage::decorated(QWidget* editor, const QString& label, ui::Icon icon, const char* helperKey,
                                        bool required) {
  return new DecoratedField(
      editor, AppInput::deco(label + (required ? QStringLiteral(" *") : QString()), icon,
                             {.helper = helperKey ? l10n::text(helperKey) : QString()}));
}

// Appends five sections to sections_ in a fixed order: details, power, coatings, pricing,
// supplier. placeSections() splits that list by position, so a section added or moved here changes
// which column the others land in. The returned columns_ is still empty; the constructor fills it
// through placeSections().
QWidget* LensFormPage::buildSections() {
  const auto section = [this](const char* title, const char* subtitle, ui::Icon icon, QWidget* child) {
    sections_ << new AppFormSection({.title = l10n::text(title),
                                     .icon = icon,
                                     .child = child,
                                     .subtitle = subtitle ? l10n::text(subtitle) : QString(),
                                     .color = ui::colors::accent});
  };
  // Details: the mode switch (adding only), brand and type.
  auto* details = new QWidget;
  auto* detailsLayout = new QVBoxLayout(details);
  detailsLayout->setContentsMargins(0, 0, 0, 0);
  if (!isEdit()) {
    modeRow_ = new QHBoxLayout;
    // The row joins the details layout before it is filled, so the buttons get `details` as their
    // parent. placeModeSwitch() calls show() on them, and a widget without a parent would open as
    // a window of its own.
    detailsLayout->addLayout(modeRow_);
    placeModeSwitch();
  }
  auto* types = new QComboBox(this);
  types_ = types;
  types->setObjectName(QStringLiteral("lens_type"));
  for (const LensChoices::Labelled& type : LensChoices::types()) {
    types->addItem(l10n::text(type.key), type.value);
  }
  // A lens may carry a type that the list does not offer. It is added as its own label, so the
  // selector can show it and an edit does not have to change it.
  if (types->findData(values_.type) < 0) {
    types->addItem(values_.type, values_.type);
  }
  types->setCurrentIndex(types->findData(values_.type));
  connect(types, &QComboBox::activated, this, [this, types](int index) { setType(types->itemData(index).toString()); });
  checked_[Field::Brand] =
      decorated(addLine("brandCtrl", &LensFormValues::brand), l10n::text("brand_name"), ui::Icon::Tag, nullptr, true);
  QWidget* type = decorated(types, l10n::text("lens_type_label"), ui::Icon::ListAlt, nullptr);
  detailsLayout->addWidget(new AppFieldGrid({.children = {checked_[Field::Brand], type}, .maxColumns = 2}));
  section("lens_specifications", nullptr, ui::Icon::InfoCircle, details);
  section("lns_ui_power_section", nullptr, ui::Icon::Eye, buildPowerSection());
  section("coatings_label", "lns_ui_coatings_sub", ui::Icon::Circle, buildCoatings());

  // The symbol is read once, while the labels are built, and is put in brackets after the price
  // labels.
  const QString symbol = QStringLiteral(" (") + StockUi::currency(services_.currency) + QLatin1Char(')');
  QLineEdit* purchase = addLine("purchaseCtrl", &LensFormValues::purchase);
  QLineEdit* selling = addLine("sellingCtrl", &LensFormValues::selling);
  for (QLineEdit* price : {purchase, selling}) {
    price->setValidator(new AmountValidator(price));
  }
  checked_[Field::Purchase] =
      decorated(purchase, l10n::text("purchase_price") + symbol, ui::Icon::Money, "cost_price_subtitle");
  checked_[Field::Selling] =
      decorated(selling, l10n::text("selling_price") + symbol, ui::Icon::Money, "retail_price_subtitle");
  checked_[Field::Quantity] = decorated(addLine("quantityCtrl", &LensFormValues::quantity),
                                        l10n::text("stock_quantity"), ui::Icon::Cube, "stock_count_subtitle", true);
  section("pricing_stock_section", "pricing_stock_subtitle", ui::Icon::Money,
          new AppFieldGrid({.children = {checked_[Field::Purchase], checked_[Field::Selling], checked_[Field::Quantity]},
                            .maxColumns = 2,
                            .fullWidth = {2}}));
  section("supplier_brand_section", "supplier_details_subtitle", ui::Icon::Building,
          new AppFieldGrid(
              {.children = {decorated(addLine("supplierCtrl", &LensFormValues::supplier), l10n::text("supplier_label"),
                                      ui::Icon::Truck, nullptr),
                            decorated(addLine("supplierContactCtrl", &LensFormValues::supplierContact),
                                      l10n::text("supplier_contact_optional"), ui::Icon::Phone, "phone_or_email_hint")},
               .maxColumns = 2}));

  columns_ = new StockFormColumns({.maxWidth = 1320, .leftStretch = 7, .rightStretch = 5});
  return columns_;
}

// Creates the fields of both entry modes at once, each bound to its own member of values_.
// Switching modes therefore only hides one grid and shows the other, and what was entered in the
// hidden one is kept. Diameter and add power stand in a third grid that serves both modes.
QWidget* LensFormPage::buildPowerSection() {
  auto* power = new QWidget;
  auto* layout = new QVBoxLayout(power);
  layout->setContentsMargins(0, 0, 0, 0);
  powerBanner_ = new StockBanner(QString(), ui::Icon::InfoCircle, ui::colors::accent, power);
  countBanner_ = new StockBanner(QString(), ui::Icon::Th, ui::colors::success, power);
  countBanner_->setObjectName(QStringLiteral("liveCount"));
  layout->addWidget(powerBanner_);
  layout->addWidget(countBanner_);

  checked_[Field::Sph] = decorated(addDropdown("lens_sph", LensChoices::sph(), &LensFormValues::sph),
                                   l10n::text("sph_label"), ui::Icon::Sliders, nullptr, true);
  checked_[Field::Cyl] = decorated(addDropdown("lens_cyl", LensChoices::cyl(), &LensFormValues::cyl),
                                   l10n::text("cyl_label"), ui::Icon::Sliders, nullptr, true);
  checked_[Field::Axis] = decorated(addLine("axisCtrl", &LensFormValues::axis), l10n::text("axis_label"),
                                    ui::Icon::Sliders, "axis_optional_hint");
  QWidget* va = decorated(addLine("vaCtrl", &LensFormValues::va), l10n::text("visual_acuity_optional"), ui::Icon::Eye,
                          "va_hint");
  checked_[Field::StartSph] = decorated(addDropdown("lens_start_sph", LensChoices::sph(), &LensFormValues::startSph),
                                        l10n::text("start_sph"), ui::Icon::Sliders, nullptr, true);
  checked_[Field::EndSph] = decorated(addDropdown("lens_end_sph", LensChoices::sph(), &LensFormValues::endSph),
                                      l10n::text("end_sph"), ui::Icon::Sliders, nullptr, true);
  checked_[Field::StartCyl] = decorated(addDropdown("lens_start_cyl", LensChoices::cyl(), &LensFormValues::startCyl),
                                        l10n::text("start_cyl"), ui::Icon::Sliders, nullptr, true);
  checked_[Field::EndCyl] = decorated(addDropdown("lens_end_cyl", LensChoices::cyl(), &LensFormValues::endCyl),
                                      l10n::text("end_cyl"), ui::Icon::Sliders, nullptr, true);
  checked_[Field::Diameter] = decorated(addLine("diameterCtrl", &LensFormValues::diameter), l10n::text("diameter"),
                                        ui::Icon::ArrowsH, "diameter_optional_hint");
  // refresh() hides this field for types without an add power. Hiding leaves values_.add as it
  // was, so the choice is back when the user returns to a type that has one.
  addField_ = decorated(addDropdown("lens_add", LensChoices::add(), &LensFormValues::add),
                        l10n::text("add_power_label"), ui::Icon::Plus, nullptr);
  // Each entry's own fields stand in a grid of their own, shown with that entry.
  singleGrid_ = new AppFieldGrid(
      {.children = {checked_[Field::Sph], checked_[Field::Cyl], checked_[Field::Axis], va}, .maxColumns = 3});
  bulkGrid_ = new AppFieldGrid({.children = {checked_[Field::StartSph], checked_[Field::EndSph],
                                             checked_[Field::StartCyl], checked_[Field::EndCyl]},
                                .maxColumns = 2});
  layout->addWidget(singleGrid_);
  layout->addWidget(bulkGrid_);
  layout->addWidget(new AppFieldGrid({.children = {checked_[Field::Diameter], addField_}, .maxColumns = 2}));
  return power;
}

// A click flips the chip by itself, but toggleCoating() then works out the new list and refresh()
// sets each chip from it. The chips thus follow values_.coatings, also where one click changes
// more than the chip that was pressed.
QWidget* LensFormPage::buildCoatings() {
  auto* chips = new QWidget;
  auto* layout = new QVBoxLayout(chips);
  layout->setContentsMargins(0, 0, 0, 0);
  coatingCount_ = new QLabel(chips);
  coatingCount_->setObjectName(QStringLiteral("coatingCount"));
  coatingCount_->setProperty("role", QStringLiteral("caption"));
  layout->addWidget(coatingCount_);
  QList<QWidget*> buttons;
  for (const LensChoices::Labelled& coating : LensChoices::coatings()) {
    auto* chip = new QPushButton(l10n::text(coating.key), chips);
    chip->setCheckable(true);
    chip->setProperty("role", QStringLiteral("chip"));
    // The lambda outlives the loop, so it captures a copy of the value and not the reference to
    // the list's entry.
    const QString value = coating.value;
    connect(chip, &QPushButton::clicked, this, [this, value] { toggleCoating(value); });
    chips_[value] = chip;
    buttons << chip;
  }
  layout->addWidget(new AppFieldGrid({.children = buttons, .maxColumns = 3, .spacing = 8}));
  return chips;
}

QWidget* LensFormPage::buildBottomBar() {
  auto* bar = new QWidget(this);
  bar->setProperty("role", QStringLiteral("actionBar"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(20, 10, 20, 14);
  itemsCount_ = new QLabel(bar);
  itemsCount_->setObjectName(QStringLiteral("itemsCount"));
  itemsCount_->setProperty("role", QStringLiteral("subheading"));
  itemsCount_->setProperty("tone", QStringLiteral("success"));
  layout->addWidget(itemsCount_);
  layout->addStretch(1);
  layout->addWidget(AppButtons::secondary(l10n::text("cancel"), [this] { close(std::nullopt); }));
  // The mode is looked up when the button is pressed, so one button serves both modes and needs no
  // new connection after a switch.
  save_ = AppButtons::primary(QString(), [this] {
    if (bulk_) {
      _submitBulkMatrix();
    } else {
      _submitForm();
    }
  }, {.icon = isEdit() ? ui::Icon::Check : ui::Icon::Plus});
  save_->setObjectName(QStringLiteral("saveLens"));
  layout->addWidget(save_);
  return bar;
}

// Needs at least three entries in sections_. With the five built here, two columns hold three on
// the left and two on the right; one column holds all five in the same order.
void LensFormPage::placeSections(bool twoColumns) {
  twoColumns_ = twoColumns;
  // Left: details, power, coatings; right: pricing and stock, supplier.
  const QList<QWidget*> sections(sections_.begin(), sections_.end());
  columns_->place(twoColumns ? sections.first(3) : sections, twoColumns ? sections.sliced(3) : QList<QWidget*>{});
}

void LensFormPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = event->size().width() >= kTwoColumnWidth;
  // The sections are moved only when the width crosses kTwoColumnWidth, not on every resize. A
  // page of exactly that width counts as wide.
  if (wide != twoColumns_) {
    placeSections(wide);
  }
}

// An edit page has no mode row, so returning here also keeps placeModeSwitch() from using one that
// was never made.
void LensFormPage::setBulk(bool bulk) {
  if (isEdit()) {
    return;
  }
  bulk_ = bulk;
  placeModeSwitch();
  refresh();
}

void LensFormPage::placeModeSwitch() {
  // The current entry's half is filled: the halves are made anew with their looks. The
  // pressed half may be the one running: it goes once its press has ended.
  while (QLayoutItem* item = modeRow_->takeAt(0)) {
    // deleteLater() waits for the event loop, so the old button is hidden now; otherwise it would
    // stay visible beside its replacement.
    item->widget()->hide();
    item->widget()->deleteLater();
    // takeAt() hands the layout item to the caller, and deleting the item does not delete the
    // widget it holds.
    delete item;
  }
  const auto half = [this](bool bulk, const char* key) {
    auto action = [this, bulk] { setBulk(bulk); };
    KitButton* button = bulk == bulk_ ? AppButtons::primary(l10n::text(key), action)
                                      : AppButtons::secondary(l10n::text(key), action, {.color = ui::colors::muted});
    button->setObjectName(bulk ? QStringLiteral("bulkMode") : QStringLiteral("singleMode"));
    modeRow_->addWidget(button, 1);
    button->show();
  };
  half(false, "single_lens_entry");
  half(true, "bulk_range_entry");
}

// Chooses an entry by its data as a user would. setCurrentIndex() does not emit activated, so the
// signal is emitted by hand to run the slot from addDropdown(), which stores the value and
// refreshes. A text that is no entry gives index -1, and the slot then stores an empty string.
void LensFormPage::pick(const char* name, const QString& text) {
  QComboBox* list = dropdown(name);
  const int index = list->findData(text);
  list->setCurrentIndex(index);
  emit list->activated(index);
}

void LensFormPage::setType(const QString& type) {
  values_.type = type;
  refresh();
}

void LensFormPage::toggleCoating(const QString& value) {
  values_.coatings = LensFormModel::toggledCoating(values_.coatings, value);
  refresh();
}

// Copies state one way, from values_ and bulk_ to the widgets, and can be called at any time once
// the page is built. Setting a dropdown's index does not emit activated and setChecked() does not
// emit clicked, so nothing here writes back to values_ or calls refresh() again. The text lines
// are left alone, as they already hold what was typed.
void LensFormPage::refresh() {
  types_->setCurrentIndex(types_->findData(values_.type));
  singleGrid_->setVisible(!bulk_);
  bulkGrid_->setVisible(bulk_);
  addField_->setVisible(LensFormModel::hasAdd(values_.type));
  const std::pair<const char*, QString LensFormValues::*> picks[] = {
      {"lens_sph", &LensFormValues::sph},           {"lens_cyl", &LensFormValues::cyl},
      {"lens_start_sph", &LensFormValues::startSph}, {"lens_end_sph", &LensFormValues::endSph},
      {"lens_start_cyl", &LensFormValues::startCyl}, {"lens_end_cyl", &LensFormValues::endCyl},
      {"lens_add", &LensFormValues::add}};
  for (const auto& [name, value] : picks) {
    // A text that is no entry of the list (a stored -1.5) shows no selection.
    dropdown(name)->setCurrentIndex(dropdown(name)->findData(values_.*value));
  }
  powerBanner_->textLabel()->setText(l10n::text(bulk_ ? "bulk_subtitle" : "cl_specs_subtitle"));
  // Outside bulk mode the count is 0, which hides both the banner and the label in the bottom bar.
  // In bulk mode a range that yields no lens hides them too.
  const qint64 count = bulk_ ? LensFormModel::bulkCount(values_) : 0;
  const QString countText = l10n::leftToRight(QString::number(count));
  countBanner_->textLabel()->setText(l10n::plural("live_count_label", count, {countText}));
  countBanner_->setVisible(count > 0);
  itemsCount_->setText(l10n::plural("stk_items_count", count, {countText}));
  itemsCount_->setVisible(count > 0);
  for (const auto& [value, chip] : chips_) {
    chip->setChecked(values_.coatings.contains(value));
  }
  const int coatings = LensFormModel::distinctCoatings(values_.coatings);
  coatingCount_->setText(l10n::plural("stk_items_count", coatings, {QString::number(coatings)}));
  coatingCount_->setVisible(coatings > 0);
  // While a save runs the button's text is not touched; the next refresh after it sets the text
  // for the current mode.
  if (!saving_) {
    save_->setText(l10n::text(isEdit() ? "save_changes" : (bulk_ ? "save_bulk_lenses" : "save_lens_btn")));
  }
}

// Goes through all checked fields and not just the wrong ones: a field without an error gets an
// empty text, which removes the message left by an earlier attempt. The mode is passed on because
// single and range entry use different fields.
bool LensFormPage::checkFields() {
  const QMap<Field, const char*> errors = LensFormModel::fieldErrors(values_, bulk_);
  for (const auto& [field, decoration] : checked_) {
    const char* key = errors.value(field, nullptr);
    decoration->setError(key ? l10n::text(key) : QString());
  }
  return errors.isEmpty();
}

// Called with true before a send and with false first thing in its answer, so a failed save can be
// tried again. The progress bar appears only for a range, where there is more than one answer to
// count.
void LensFormPage::setSaving(bool saving) {
  saving_ = saving;
  save_->setBusy(saving);
  progress_->setVisible(saving && bulk_);
}

// The saves run outside the page: their outcome reaches the page only while it lives.
void LensFormPage::_submitForm() {
  if (saving_ || !checkFields()) {
    return;
  }
  const std::optional<double> add = LensFormModel::decimal(values_.add);
  qDebug().noquote() << QStringLiteral(" Add entered: ") + values_.add
                     << QStringLiteral("Add Power parsed: ") + (add ? QString::number(*add) : QStringLiteral("null"));
  // A missing shop id and an empty one are treated alike: the user is told and nothing is sent.
  // This comes before the record is made, so a refused press reserves no lens id.
  const QString userId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (userId.isEmpty()) {
    FloatingMessage::show(this, l10n::text("user_id_missing_error"));
    return;
  }
  // An id is reserved only for a new lens. An edit passes 0 and hands over lens_, the lens as it
  // was when the page opened.
  const LensModel lens = LensFormModel::record(values_, {.edited = lens_,
                                                          .userId = userId,
                                                          .now = QDateTime::currentDateTime(),
                                                          .firstId = isEdit() ? 0 : LensIds::shared().reserve(1),
                                                          .newBarcode = [] { return GeneratedBarcode::now(); }});
  qDebug().noquote() << (isEdit() ? QStringLiteral("Queueing lens update: ") : QStringLiteral("Queueing lens creation: "))
                     << QString::fromStdString(lens.toJson().dump());
  // A second press while the first save waits would create the lens twice.
  setSaving(true);
  // lens_ goes along beside the new record and is empty when adding. With `this` as the context,
  // the lambda is not run once the page is gone.
  QCoro::connect(LensSave::send(services_.api, lens, lens_, userId), this, [this](const WriteOutcome& outcome) {
    setSaving(false);
    tellSaveResult(LensSave::resultOf(outcome, isEdit()));
  });
}

// The checks run from the single fields to the range as a whole and then to the shop id, and each
// one stops the save with its own message. Ids are reserved only after all of them have passed.
void LensFormPage::_submitBulkMatrix() {
  if (saving_ || !checkFields()) {
    return;
  }
  if (const char* problem = LensFormModel::rangeProblem(values_)) {
    FloatingMessage::show(this, l10n::text(problem), FloatingMessage::Tone::Error);
    return;
  }
  const QString userId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (userId.isEmpty()) {
    FloatingMessage::show(this, l10n::text("user_id_missing_error"));
    return;
  }
  const qint64 count = LensFormModel::bulkCount(values_);
  // One id is reserved for each lens of the range, and then rangeRetry_ picks from the records
  // those still to be sent. The list can therefore be shorter than the count: if 10 of 40 remain,
  // 40 ids are reserved, 10 lenses are sent and the bar runs to 10.
  const QList<LensModel> lenses = rangeRetry_.unsent(LensFormModel::bulkRecords(
      values_, {.userId = userId, .now = QDateTime::currentDateTime(), .firstId = LensIds::shared().reserve(count)}));
  setSaving(true);
  progress_->setRange(0, int(lenses.size()));
  progress_->setValue(0);
  // The sending can go on after the page has closed, so the callback holds the bar through a
  // QPointer and skips the update once it is gone.
  auto counting = [progress = QPointer(progress_)](int answered, int) {
    if (progress) {
      progress->setValue(answered);
    }
  };
  QCoro::connect(LensSave::sendAll(services_.api, lenses, userId, counting), this,
                 [this, lenses](const BatchOutcome& outcome) {
                   // The outcome is recorded against the very list that was sent, which is why the
                   // lambda keeps a copy. The next press of save uses this record in unsent().
                   rangeRetry_.record(lenses, outcome);
                   setSaving(false);
                   tellSaveResult(LensSave::resultOf(outcome));
                 });
}

// The note is shown for each result. If the result does not close the page, the form stays open
// with its entries for another try. Otherwise the overlay shows for kCloseDelayMs before
// close(true); the timer is bound to the page and does not fire if the page is destroyed earlier.
void LensFormPage::tellSaveResult(const LensSave::Result& result) {
  showNote(this, result.note);
  if (result.closes) {
    overlay_->showWith(l10n::text(isEdit() ? "lens_updated_success" : "lens_added_success"));
    QTimer::singleShot(kCloseDelayMs, this, [this] { close(true); });
  }
}

// No value means the form was left without saving, and no signal is sent. The signal goes out
// before the pop, while the page is still in place. Popping only when this page is on top keeps a
// delayed close from removing another page that has been opened over it.
void LensFormPage::close(std::optional<bool> saved) {
  if (saved) {
    emit closedWith(*saved);
  }
  if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
    navigator->pop();
  }
}
