/*
 * Keeps a frame's values as editor text until they are saved. Construction fills the editors from
 * the rules' starting values, files them by name and by checked field, and lays the sections out
 * in one column until a resize finds room for two. A save reads the editors once, then passes the
 * field checks, the price order and the stored user id before it builds a record, turns busy and
 * sends. The outcome comes back to the form, ends the busy state and, when the result allows it,
 * asks the page to close through finished().
 */
#include "screens/inventory/frames/frame_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/new_uuid.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/frames/model/frame_save.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/inventory/generated_barcode.h"
#include "screens/inventory/stock_list/stock_form_columns.h"
#include "ui/amount_validator.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/elided_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_form_section.h"
#include "widgets/app_input.h"

namespace {

using Field = FrameFormRules::Field;

// Each entry shows the translated text with the raw value in brackets and carries that raw value
// as its data. Lookups and saving go by the data, so they do not depend on the language.
QComboBox* choiceList(const auto& choices, QWidget* parent) {
  auto* list = new QComboBox(parent);
  for (const FrameFormRules::Choice& choice : choices) {
    list->addItem(l10n::text(choice.key) + QStringLiteral(" (") + QLatin1String(choice.value) + QLatin1Char(')'),
                  QString::fromLatin1(choice.value));
  }
  return list;
}

}  // namespace

FrameForm::FrameForm(FrameServices services, std::optional<FrameModel> frame, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), frame_(std::move(frame)) {
  setObjectName(QStringLiteral("frameForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new ClearScrollArea(buildSections(), this), 1);
  layout->addWidget(buildActionBar());
  // This has to follow buildSections(), which fills sections_ and columns_. One column is only the
  // start: the first resize event moves to two if the form is wide enough.
  placeSections(false);
}

// The name is both the object name and the key in lines_, so it must be unique: a second line
// under the same name would replace the first in the map and hide it from field() and values().
QLineEdit* FrameForm::addLine(const char* name, const QString& text) {
  auto* line = new QLineEdit(text, this);
  line->setObjectName(QString::fromLatin1(name));
  lines_[QString::fromLatin1(name)] = line;
  return line;
}

QLineEdit* FrameForm::field(const char* name) const { return lines_.at(QString::fromLatin1(name)); }

// The star is only a mark on the label; whether a field may stay empty is decided by the rules at
// save time. A null hintKey gives a field without a hint.
DecoratedField* FrameForm::decorated(QWidget* editor, const char* labelKey, const char* hintKey, ui::Icon icon,
                                     bool required, const QString& prefix) {
  const QString label = l10n::text(labelKey) + (required ? QStringLiteral(" *") : QString());
  return new DecoratedField(
      editor, AppInput::deco(label, icon,
                             {.hint = hintKey ? Localizer::instance().text(QString::fromLatin1(hintKey)) : QString(),
                              .prefixText = prefix}));
}

QWidget* FrameForm::buildSections() {
  const FrameFormValues start = FrameFormRules::startingValues(frame_);
  // Both count fields share this validator. It lets an empty text through, so a field can be
  // cleared while typing, but keeps out signs and decimal points.
  const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
  const QString money = StockUi::currency(services_.currency) + QLatin1Char(' ');

  QLineEdit* brand = addLine("brandCtrl", start.brand);
  QLineEdit* model = addLine("modelCtrl", start.model);
  QLineEdit* colour = addLine("colorCtrl", start.color);
  colour->setToolTip(l10n::text("custom_color_tip"));
  colours_ = choiceList(FrameFormRules::colours(), this);
  colours_->setObjectName(QStringLiteral("colourList"));
  // activated fires for the user's choice only, not for setCurrentIndex(), so syncColourList() can
  // move the list without writing back into the line.
  connect(colours_, &QComboBox::activated, this, [this, colour](int index) {
    colour->setText(colours_->itemData(index).toString());
  });
  // Typing and picking both end here: a pick sets the text, and the text then finds the same entry
  // again.
  connect(colour, &QLineEdit::textChanged, this, [this] { syncColourList(); });
  // The starting text was set before the connection existed, so the first match has to be made by
  // hand.
  syncColourList();

  QLineEdit* size = addLine("sizeCtrl", start.size);
  size->setValidator(new QRegularExpressionValidator(FrameFormRules::sizeCharacter(), size));
  genders_ = choiceList(FrameFormRules::genders(), this);
  genders_->setObjectName(QStringLiteral("genderList"));
  // findData() gives -1 for a value that is not in the list; then nothing is selected and values()
  // reads an empty gender.
  genders_->setCurrentIndex(genders_->findData(start.gender));

  // Filled in a fixed order that the indexes below rely on: 0 purchase, 1 selling, 2 stock, 3
  // minimum stock.
  QList<QLineEdit*> numbers;
  for (const auto& [name, text] : {std::pair{"purchaseCtrl", start.purchase}, std::pair{"sellingCtrl", start.selling}}) {
    numbers << addLine(name, text);
    numbers.back()->setValidator(new AmountValidator(numbers.back()));
    numbers.back()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  }
  for (const auto& [name, text] : {std::pair{"stockCtrl", start.stock}, std::pair{"minStockCtrl", start.minStock}}) {
    numbers << addLine(name, text);
    numbers.back()->setValidator(digits);
    numbers.back()->setInputMethodHints(Qt::ImhDigitsOnly);
  }
  // Only the fields entered here can show an error. The minimum stock level is among them although
  // it carries no star, so a bad entry there can still be marked.
  checked_[Field::Brand] = decorated(brand, "brand", "brand_hint", ui::Icon::Tag, true);
  checked_[Field::Model] = decorated(model, "model_number", "model_hint", ui::Icon::Tag, true);
  checked_[Field::Purchase] = decorated(numbers[0], "purchase_price", "purchase_price_hint", ui::Icon::Money, true, money);
  checked_[Field::Selling] = decorated(numbers[1], "selling_price", "selling_price_hint", ui::Icon::Money, true, money);
  checked_[Field::Stock] = decorated(numbers[2], "stock_quantity", "stock_quantity_hint", ui::Icon::Cube, true);
  checked_[Field::MinStock] = decorated(numbers[3], "minimum_stock_level", "min_stock_hint", ui::Icon::Warning, false);

  const auto section = [this](const char* title, const char* subtitle, ui::Icon icon, QList<QWidget*> fields) {
    auto* grid = new AppFieldGrid({.children = fields, .maxColumns = 2, .spacing = 12});
    auto* panel = new AppFormSection({.title = l10n::text(title),
                                      .icon = icon,
                                      .child = grid,
                                      .subtitle = Localizer::instance().text(QString::fromLatin1(subtitle)),
                                      .color = ui::colors::accent});
    sections_ << panel;
  };
  // The order of these calls sets the indexes placeSections() uses: 0 basic, 1 details, 2 pricing,
  // 3 supplier, 4 description. A section put in between would shift those after it.
  section("basic_information", "frm_ui_basic_sub", ui::Icon::InfoCircle,
          {checked_[Field::Brand], checked_[Field::Model],
           decorated(colours_, "select_frame_color", nullptr, ui::Icon::Eye, false),
           decorated(colour, "custom_color_optional", "custom_color_hint", ui::Icon::Pencil, false)});
  section("frame_details", "frm_ui_details_sub", ui::Icon::Eye,
          {decorated(addLine("typeCtrl", start.type), "frame_type", "type_hint", ui::Icon::Th, false),
           decorated(addLine("shapeCtrl", start.shape), "shape", "shape_hint", ui::Icon::Circle, false),
           decorated(size, "size", "size_hint", ui::Icon::ArrowsH, false),
           decorated(genders_, "gender", "gender_hint", ui::Icon::Users, false)});
  section("pricing_stock", "frm_ui_pricing_sub", ui::Icon::Money,
          {checked_[Field::Purchase], checked_[Field::Selling], checked_[Field::Stock], checked_[Field::MinStock]});
  section("supplier_information", "frm_ui_supplier_sub", ui::Icon::Building,
          {decorated(addLine("supplierCtrl", start.supplier), "supplier_name", "supplier_name_hint", ui::Icon::Building,
                     false),
           decorated(addLine("supplierPhoneCtrl", start.supplierPhone), "supplier_contact", "supplier_contact_hint",
                     ui::Icon::Phone, false)});
  section("description", "frm_ui_description_sub", ui::Icon::FileText,
          {decorated(addLine("descriptionCtrl", start.description), "description", "optional_notes_hint",
                     ui::Icon::FileText, false)});

  columns_ = new StockFormColumns({.maxWidth = 1280});
  return columns_;
}

// The bar sits below the scroll area, not inside it, so both buttons stay in view however long the
// form gets.
QWidget* FrameForm::buildActionBar() {
  auto* bar = new QWidget(this);
  bar->setProperty("role", QStringLiteral("actionBar"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(20, 10, 20, 14);
  layout->addWidget(new QLabel(QStringLiteral("ⓘ"), bar));
  layout->addWidget(new ElidedLabel(l10n::text("frm_ui_required_hint"), 1, bar), 1);
  // Cancelling reports at once, without comparing the typed values to the starting ones.
  cancel_ = AppButtons::secondary(l10n::text("cancel"), [this] { emit finished(false); });
  save_ = AppButtons::primary(l10n::text(isEdit() ? "save_changes" : "add_frame"), [this] { _submit(); }, {.icon = isEdit() ? ui::Icon::Check : ui::Icon::Plus});
  save_->setObjectName(QStringLiteral("saveFrame"));
  layout->addWidget(cancel_);
  layout->addWidget(save_);
  return bar;
}

void FrameForm::placeSections(bool twoColumns) {
  // Remembered so that resizeEvent() moves the sections only when the width crosses the limit, not
  // on each step of a drag.
  twoColumns_ = twoColumns;
  // Left: basic, details, description; right: pricing, supplier. One column: in order.
  if (twoColumns) {
    columns_->place({sections_[0], sections_[1], sections_[4]}, {sections_[2], sections_[3]});
  } else {
    columns_->place(QList<QWidget*>(sections_.begin(), sections_.end()), {});
  }
}

void FrameForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // 1139 gives one column and 1140 gives two; going from 1140 to 1500 changes nothing.
  const bool wide = event->size().width() >= kTwoColumnWidth;
  if (wide != twoColumns_) {
    placeSections(wide);
  }
}

void FrameForm::syncColourList() {
  // The match is exact, case included. A custom colour finds nothing, and the resulting index of
  // -1 clears the list so that it does not show a colour the line does not hold.
  const int index = colours_->findData(field("colorCtrl")->text(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
  colours_->setCurrentIndex(index);
}

// Texts are passed on as typed, without trimming. The colour comes from the line, not the list, so
// custom colours are kept; the gender comes from the list entry's data, not its translated label.
FrameFormValues FrameForm::values() const {
  return FrameFormValues{.brand = field("brandCtrl")->text(),
                         .model = field("modelCtrl")->text(),
                         .color = field("colorCtrl")->text(),
                         .size = field("sizeCtrl")->text(),
                         .type = field("typeCtrl")->text(),
                         .shape = field("shapeCtrl")->text(),
                         .gender = genders_->currentData().toString(),
                         .purchase = field("purchaseCtrl")->text(),
                         .selling = field("sellingCtrl")->text(),
                         .stock = field("stockCtrl")->text(),
                         .minStock = field("minStockCtrl")->text(),
                         .supplier = field("supplierCtrl")->text(),
                         .supplierPhone = field("supplierPhoneCtrl")->text(),
                         .description = field("descriptionCtrl")->text()};
}

// Visits each checked field, not just the failing ones, so an error from an earlier attempt
// disappears once its field is right.
void FrameForm::showErrors(const QMap<Field, const char*>& errors) {
  for (const auto& [fieldId, decoration] : checked_) {
    const char* key = errors.value(fieldId, nullptr);
    decoration->setError(key ? Localizer::instance().text(QString::fromLatin1(key)) : QString());
  }
}

// The idle labels must match those in buildActionBar(), because the end of a save puts them back
// from here.
void FrameForm::setBusy(bool busy) {
  busy_ = busy;
  save_->setBusy(busy);
  save_->setText(l10n::text(isEdit() ? (busy ? "saving" : "save_changes") : (busy ? "adding" : "add_frame")));
  cancel_->setEnabled(!busy);
}

// The save runs outside the form: its outcome reaches the form only while it lives.
void FrameForm::_submit() {
  // _submit() is public and can be reached without the button, so the flag itself has to hold off
  // a second save while one is running.
  if (busy_) {
    return;
  }
  const FrameFormValues typed = values();
  const QMap<Field, const char*> errors = FrameFormRules::fieldErrors(typed);
  showErrors(errors);
  if (!errors.isEmpty()) {
    return;
  }
  // Comparing the prices makes sense only once each has passed its own check. The message floats
  // because it concerns two fields rather than one.
  if (!FrameFormRules::pricesInOrder(typed)) {
    FloatingMessage::show(this, l10n::text("price_comparison_error"));
    return;
  }
  // Read at save time, not when the form opens. A missing setting and an empty one both stop the
  // save here.
  const QString userId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (userId.isEmpty()) {
    FloatingMessage::show(this, l10n::text("user_not_found_log_in_again"));
    return;
  }
  // The barcode and id are handed over as functions, so the rules choose if and when to make them;
  // `edited` is empty for a new frame.
  const FrameModel record = FrameFormRules::record(
      typed, {.edited = frame_,
              .userId = userId,
              .now = QDateTime::currentDateTime(),
              .newBarcode = [] { return GeneratedBarcode::now(); },
              .newId = newUuid});
  // Busy comes first: if the save finished at once, setting it afterwards could leave the form
  // locked for good.
  setBusy(true);
  QCoro::connect(FrameSave::send(services_.api, record, frame_), this,
                 [this](const WriteOutcome& outcome) { tellSaveOutcome(outcome); });
}

// A result that does not close leaves the typed values in place and the buttons usable again, so
// the user can retry.
void FrameForm::tellSaveOutcome(const WriteOutcome& outcome) {
  const FrameSave::Result result = FrameSave::resultOf(outcome, isEdit());
  showNote(this, result.note);
  setBusy(false);
  if (result.closes) {
    // Emitted last, since a receiver may take the page down and no member should be used after
    // that.
    emit finished(true);
  }
}
