/*
 * Builds the contact lens form, collects its entries and saves them. The constructor takes the
 * starting values, builds and places the sections, and queues the prefill of coatings and expiry.
 * Picked choices, coatings and the expiry go into values_ at once, while typed text stays in its
 * widgets until values() joins the two. A submit checks that joined copy, turns it into a JSON
 * body and sends it; tellSaveOutcome then reports the outcome and emits finished if the result
 * closes the form. The section widgets must exist before the prefill, the visibility refresh or a
 * submit runs.
 */
#include "screens/inventory/contact_lenses/contact_lens_form.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/contact_lenses/contact_lens_display.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/contact_lenses/model/contact_lens_save.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/amount_validator.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_form_section.h"
#include "widgets/app_input.h"
#include "widgets/app_pill.h"

namespace {

using Field = ContactLensFormRules::Field;

// Pixels the open list of a choice may take; addChoice turns it into a number of rows.
constexpr int kPowerListHeight = 300;

// The star only marks the label. What blocks a save is decided by
// ContactLensFormRules::fieldErrors, so a change to one has to be matched in the other.
QString label(const char* key, bool required) {
  return Localizer::instance().text(QString::fromLatin1(key)) + (required ? QStringLiteral(" *") : QString());
}

}  // namespace

ContactLensForm::ContactLensForm(FrameServices services, ContactLensFormMode mode, QString id,
                                 std::optional<ContactLensItemCL> record, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      mode_(mode),
      id_(std::move(id)),
      record_(std::move(record)),
      values_(ContactLensFormRules::startingValues(record_)) {
  setObjectName(QStringLiteral("contactLensForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  progress_ = new QProgressBar(this);
  // Minimum and maximum both 0 make Qt show a running busy bar with no percentage, as the length
  // of a save is unknown.
  progress_->setRange(0, 0);
  progress_->setMaximumHeight(2);
  progress_->setTextVisible(false);
  progress_->hide();
  layout->addWidget(progress_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sectionsArea_ = new QWidget(scroll);
  sectionsArea_->setMaximumWidth(1440);
  scroll->setWidget(sectionsArea_);
  layout->addWidget(scroll, 1);
  buildSections();
  // Starts with one column because the final width is not known yet; resizeEvent switches to two
  // when there is room.
  placeSections(false);
  layout->addWidget(buildBottomBar());
  // The layer belongs to the scroll area but sits in no layout, so resizeEvent and setBusy size it
  // by hand. It covers the sections and leaves the bottom bar free.
  busyLayer_ = new QWidget(scroll);
  busyLayer_->setObjectName(QStringLiteral("contactLensBusyLayer"));
  busyLayer_->setProperty("kind", QStringLiteral("busyVeil"));
  // A plain QWidget paints a style sheet background only with this attribute set.
  busyLayer_->setAttribute(Qt::WA_StyledBackground);
  busyLayer_->hide();
  // Filled after the first frame, as the page is already on screen then.
  QMetaObject::invokeMethod(this, [this] { prefill(); }, Qt::QueuedConnection);
}

QLineEdit* ContactLensForm::line(const QString& name) const {
  const auto found = lines_.find(name);
  return found == lines_.end() ? nullptr : found->second;
}

QComboBox* ContactLensForm::choice(const QString& name) const {
  const auto found = choices_.find(name);
  return found == choices_.end() ? nullptr : found->second;
}

QLineEdit* ContactLensForm::addLine(const QString& name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  // The object name is also the key by which values() finds the line, so each name may be used
  // once; a second line of the same name would replace the first here.
  lines_[name] = edit;
  connect(edit, &QLineEdit::returnPressed, this, [this] { _handleSubmit(); });
  return edit;
}

// Each item shows a label but carries the raw option as its data. The handlers in buildSections
// read that data back, so neither the bullet nor the translation gets into the saved values.
QComboBox* ContactLensForm::addChoice(const QString& name, const QStringList& options, bool translated,
                                      const std::optional<QString>& value) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  for (const QString& option : options) {
    const QString shown = translated ? Localizer::instance().text(ContactLensOptions::choiceLabelKey(option))
                                     : l10n::leftToRight(option);
    box->addItem(QStringLiteral("• ") + shown, option);
  }
  // A value missing from the options gives index -1, which leaves the box without a selection, as
  // with no value at all. The stored value still stays in values_ until the user picks another.
  // Translated options are matched after trimming, powers exactly as stored.
  box->setCurrentIndex(value ? int(options.indexOf(translated ? value->trimmed() : *value)) : -1);
  // With a font height of 17 a row counts as 25 pixels, so 300 / 25 shows 12 rows. The inner qMax
  // rules out a division by zero, the outer one keeps at least one row.
  box->setMaxVisibleItems(qMax(1, kPowerListHeight / qMax(1, box->fontMetrics().height() + 8)));
  choices_[name] = box;
  return box;
}

DecoratedField* ContactLensForm::decorated(QWidget* editor, const char* labelKey, ui::Icon icon, bool required,
                                           const QString& helper, const QString& prefix) {
  return new DecoratedField(editor, AppInput::deco(label(labelKey, required), icon,
                                                   {.helper = helper, .prefixText = prefix}));
}

// Creates the sections in the order in which placeSections later splits them by index, and fills
// lines_, choices_ and checked_ on the way. A section added or moved here needs the index ranges
// there changed too.
void ContactLensForm::buildSections() {
  const ContactLensFormValues& v = values_;
  const QString money = StockUi::currency(services_.currency) + QLatin1Char(' ');
  // QComboBox::activated fires only on a user's pick, so setting the index in addChoice writes
  // nothing back. The member pointer says which value the box feeds. The refresh follows the
  // assignment because the visibility rules read values_.
  const auto connectChoice = [this](QComboBox* box, std::optional<QString> ContactLensFormValues::*field) {
    connect(box, &QComboBox::activated, this, [this, box, field](int index) {
      values_.*field = box->itemData(index).toString();
      refreshDependent();
    });
  };
  // Powers are plain strings rather than optionals, which is why they need a handler of their own.
  // They do not refresh the dependent fields.
  const auto connectPower = [this](QComboBox* box, QString ContactLensFormValues::*field) {
    connect(box, &QComboBox::activated, this, [this, box, field](int index) { values_.*field = box->itemData(index).toString(); });
  };

  DecoratedField* brand = decorated(addLine("brand", v.brand), "brand", ui::Icon::Tag, true);
  // Fields entered in checked_ are the ones on which showErrors can set a message.
  checked_[Field::Brand] = brand;
  QComboBox* type = addChoice("lens_type", ContactLensOptions::lensTypes(), true, v.lensType);
  connectChoice(type, &ContactLensFormValues::lensType);
  checked_[Field::LensType] = decorated(type, "lens_type_label", ui::Icon::Eye, true);
  QComboBox* side = addChoice("eye_side", ContactLensOptions::eyeSides(), true, v.eyeSide);
  connectChoice(side, &ContactLensFormValues::eyeSide);
  QComboBox* segment = addChoice("brand_segment", ContactLensOptions::brandSegments(), true, v.brandSegment);
  connectChoice(segment, &ContactLensFormValues::brandSegment);
  // The numbers in fullWidth are positions in children, counted from 0: {3} below is the coatings
  // block and {2} the notes. Inserting a field ahead of them means shifting these numbers.
  const auto section = [this](const QString& title, const QString& subtitle, ui::Icon icon, QRgb color,
                              QList<QWidget*> children, int maxColumns, QSet<int> fullWidth = {}) {
    auto* grid = new AppFieldGrid({.children = children, .maxColumns = maxColumns, .fullWidth = fullWidth});
    sections_ << new AppFormSection(
        {.title = title, .icon = icon, .child = grid, .subtitle = subtitle, .color = color});
  };
  section(l10n::text("contact_lens_details"), l10n::text("brand_segment_hint"), ui::Icon::Eye, ui::colors::accent,
          {brand, checked_[Field::LensType], decorated(side, "eye_side", ui::Icon::Eye, false, l10n::text("which_eye_hint")),
           decorated(segment, "brand_segment_label", ui::Icon::Tag, false),
           decorated(addLine("color", v.color), "color", ui::Icon::Circle, false),
           decorated(addLine("material", v.material), "material", ui::Icon::Cube, false)},
          3);

  QComboBox* sph = addChoice("sph", ContactLensOptions::sphOptions(), false, v.sph);
  connectPower(sph, &ContactLensFormValues::sph);
  checked_[Field::Sph] = decorated(sph, "sphere_sph", ui::Icon::Sliders, false);
  QComboBox* cyl = addChoice("cyl", ContactLensOptions::cylOptions(), false, v.cyl);
  connectPower(cyl, &ContactLensFormValues::cyl);
  // Kept twice: checked_ uses the field for its error text, and refreshDependent uses cylField_ to
  // show or hide it.
  cylField_ = decorated(cyl, "cylinder_cyl", ui::Icon::Sliders, false);
  checked_[Field::Cyl] = cylField_;
  axisField_ = decorated(addLine("axis", v.axis), "axis_label_range", ui::Icon::Sliders, false);
  QComboBox* add = addChoice("add_power", ContactLensOptions::addOptions(), false, v.addPower);
  connectPower(add, &ContactLensFormValues::addPower);
  addField_ = decorated(add, "add_power_label", ui::Icon::Plus, false);
  section(l10n::text("cln_ui_sec_power"), l10n::text("sph_required_hint") + QLatin1Char(' ') + l10n::text("bc_dia_add_hint"),
          ui::Icon::Sliders, ContactLensDisplay::kPurple,
          {checked_[Field::Sph], cylField_, axisField_,
           decorated(addLine("base_curve", v.baseCurve), "base_curve_bc", ui::Icon::Circle, false),
           decorated(addLine("diameter", v.diameter), "diameter_dia", ui::Icon::Circle, false), addField_},
          3);

  coatingsButton_ = new QToolButton;
  coatingsButton_->setObjectName(QStringLiteral("coatingsButton"));
  coatingsButton_->setText(l10n::text("select_coatings_hint"));
  coatingsButton_->setIcon(ui::icon(ui::Icon::Shield));
  coatingsButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  coatingsButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  connect(coatingsButton_, &QToolButton::clicked, this, [this] { _showCoatingDialog(); });
  auto* coatings = new QWidget;
  auto* coatingsColumn = new QVBoxLayout(coatings);
  coatingsColumn->setContentsMargins(0, 0, 0, 0);
  auto* coatingsLabel = new QLabel(label("coatings_label", false) + QStringLiteral(" — ") + l10n::text("select_all_apply"));
  coatingsLabel->setProperty("role", QStringLiteral("caption"));
  coatingsColumn->addWidget(coatingsLabel);
  coatingsColumn->addWidget(coatingsButton_, 0, Qt::AlignLeading);
  coatingPills_ = new QWidget;
  // A layout built with a widget as its parent installs itself there, so setCoatings can reach it
  // again through layout().
  new QHBoxLayout(coatingPills_);
  coatingPills_->layout()->setContentsMargins(0, 0, 0, 0);
  coatingsColumn->addWidget(coatingPills_);
  section(l10n::text("cln_ui_sec_comfort"), l10n::text("va_percent_hint"), ui::Icon::Heart, ContactLensDisplay::kTeal,
          {decorated(addLine("water_content", v.waterContent), "water_content_label", ui::Icon::Circle, false),
           decorated(addLine("oxygen_permeability", v.oxygenPermeability), "oxygen_permeability_label",
                     ui::Icon::Circle, false),
           decorated(addLine("visual_acuity", v.visualAcuity), "visual_acuity", ui::Icon::Eye, false), coatings},
          3, {3});

  checked_[Field::Quantity] =
      decorated(addLine("quantity", v.quantity), "stock_quantity", ui::Icon::Cube, true, l10n::text("stock_count_subtitle"));
  expiryButton_ = new QToolButton;
  expiryButton_->setObjectName(QStringLiteral("expiryButton"));
  expiryButton_->setIcon(ui::icon(ui::Icon::Calendar));
  expiryButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  expiryButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  expiryButton_->setText(l10n::text("select_date_hint"));
  connect(expiryButton_, &QToolButton::clicked, this, [this] { _pickExpiryDate(); });
  QLineEdit* purchasePrice = addLine("purchase_price", v.purchasePrice);
  QLineEdit* price = addLine("price", v.price);
  for (QLineEdit* amount : {purchasePrice, price}) {
    // The line edit is the validator's parent, so the two are destroyed together.
    amount->setValidator(new AmountValidator(amount));
  }
  checked_[Field::PurchasePrice] =
      decorated(purchasePrice, "purchase_price", ui::Icon::Money, true, QString(), money);
  checked_[Field::Price] = decorated(price, "price_label", ui::Icon::Money, false, QString(), money);
  section(l10n::text("cln_ui_sec_stock_pricing"), l10n::text("pkg_pricing_subtitle"), ui::Icon::Money, ui::colors::success,
          {checked_[Field::Quantity], decorated(expiryButton_, "expiry_date_label", ui::Icon::Calendar, false,
                                                l10n::text("expiry_date_hint")),
           checked_[Field::PurchasePrice], checked_[Field::Price],
           decorated(addLine("storage_location", v.storageLocation), "storage_location", ui::Icon::MapMarker, false,
                     l10n::text("shelf_branch_hint"))},
          2);

  notes_ = new QPlainTextEdit(v.internalNotes);
  // Tab moves on to the next field as in the single-line entries, instead of typing a tab into the
  // notes.
  notes_->setTabChangesFocus(true);
  notes_->setObjectName(QStringLiteral("internal_notes"));
  // Between two and five text lines high, plus 16 pixels: a line spacing of 20 gives 56 to 116
  // pixels.
  notes_->setMinimumHeight(2 * notes_->fontMetrics().lineSpacing() + 16);
  notes_->setMaximumHeight(5 * notes_->fontMetrics().lineSpacing() + 16);
  section(l10n::text("cln_ui_sec_supplier"), l10n::text("cl_supplier_subtitle"), ui::Icon::Truck, ui::colors::warning,
          {decorated(addLine("supplier", v.supplier), "supplier_label", ui::Icon::Truck, false),
           decorated(addLine("supplier_contact", v.supplierContact), "supplier_contact", ui::Icon::Phone, false),
           decorated(notes_, "internal_notes_remarks", ui::Icon::FileText, false, l10n::text("internal_comments_hint"))},
          2, {2});
  // Comes last because it uses cylField_, axisField_ and addField_. It also makes the form open
  // with the right fields for the stored values, before any pick.
  refreshDependent();
}

void ContactLensForm::placeSections(bool twoColumns) {
  twoColumns_ = twoColumns;
  // A widget accepts a new layout only once the old one is gone. Deleting a layout leaves its
  // widgets alive as children of sectionsArea_, so the same sections, with all they hold, move to
  // the new arrangement.
  delete sectionsArea_->layout();
  QBoxLayout* outer = twoColumns ? static_cast<QBoxLayout*>(new QHBoxLayout(sectionsArea_))
                                 : static_cast<QBoxLayout*>(new QVBoxLayout(sectionsArea_));
  outer->setContentsMargins(20, 16, 20, 16);
  outer->setSpacing(16);
  if (!twoColumns) {
    for (QWidget* section : sections_) {
      outer->addWidget(section);
    }
    outer->addStretch(1);
    return;
  }
  // The ranges are half open: sections 0, 1 and 2 go to the first column, 3 and 4 to the second.
  // They rely on buildSections having added five.
  for (const auto& [from, to] : {std::pair{0, 3}, std::pair{3, 5}}) {
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    for (int i = from; i < to; ++i) {
      column->addWidget(sections_[i]);
    }
    // The stretch takes the spare height, so the shorter column keeps its sections at the top.
    column->addStretch(1);
    outer->addLayout(column, 1);
  }
}

void ContactLensForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool twoColumns = event->size().width() >= kTwoColumnsWidth;
  // The layout is rebuilt only when the limit is crossed: going from 1319 to 1320 pixels rebuilds
  // it, going from 1320 to 1400 does not.
  if (twoColumns != twoColumns_) {
    placeSections(twoColumns);
  }
  // The layer is null until the constructor has reached it.
  if (busyLayer_) {
    busyLayer_->setGeometry(busyLayer_->parentWidget()->rect());
  }
}

// Also sets save_, which setBusy needs. Cancel emits finished(false) directly, without a check for
// changed entries, and setBusy does not touch it, so the user can leave while a save is under way.
QWidget* ContactLensForm::buildBottomBar() {
  auto* bar = new QWidget(this);
  bar->setProperty("role", QStringLiteral("actionBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(20, 10, 20, 10);
  auto* info = new QLabel(bar);
  info->setPixmap(ui::icon(ui::Icon::InfoCircle).pixmap(16, 16));
  row->addWidget(info);
  auto* note = new QLabel(l10n::text("cln_ui_required_note"), bar);
  note->setProperty("role", QStringLiteral("caption"));
  row->addWidget(note, 1);
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [this] { emit finished(false); }, {.icon = ui::Icon::Times});
  cancel->setObjectName(QStringLiteral("cancelContactLens"));
  row->addWidget(cancel);
  save_ = AppButtons::primary(l10n::text(mode_ == ContactLensFormMode::add ? "save_lens_btn" : "save_changes"),
                              [this] { _handleSubmit(); }, {.icon = ui::Icon::Check});
  save_->setObjectName(QStringLiteral("saveContactLens"));
  row->addWidget(save_);
  return bar;
}

// Coatings and expiry have no editor that was filled while building, so their setters bring the
// pills and button texts into line with values_. Since values_ holds both from the start, a submit
// before this runs still includes them. Without an expiry the button keeps its hint.
void ContactLensForm::prefill() {
  setCoatings(values_.coatings);
  if (values_.expiry) {
    setExpiry(*values_.expiry);
  }
}

// Hiding a field does not clear it: values() still returns its entry, and the entry is there again
// when the field comes back.
void ContactLensForm::refreshDependent() {
  const bool toric = ContactLensFormRules::showsCylinder(values_);
  cylField_->setVisible(toric);
  axisField_->setVisible(toric);
  addField_->setVisible(ContactLensFormRules::showsAddition(values_));
}

void ContactLensForm::setCoatings(const QStringList& coatings) {
  // The prefill passes values_.coatings itself, for which this assignment changes nothing; the
  // loop below then shows the list as it stands.
  values_.coatings = coatings;
  QLayout* row = coatingPills_->layout();
  // takeAt hands over the item, so both the item and its pill have to be deleted here. For the
  // trailing stretch widget() is null, and deleting null does nothing.
  while (QLayoutItem* item = row->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const QString& coating : coatings) {
    row->addWidget(new AppPill(coating, ContactLensDisplay::kTeal));
  }
  // The loop above took the old stretch away with the pills, so a new one is needed to keep the
  // pills together at the start of the row.
  static_cast<QHBoxLayout*>(row)->addStretch(1);
  coatingsButton_->setText(coatings.isEmpty() ? l10n::text("select_coatings_hint") : l10n::text("coatings_label"));
}

void ContactLensForm::setExpiry(const QDate& day) {
  values_.expiry = day;
  expiryButton_->setText(l10n::leftToRight(day.toString(QStringLiteral("yyyy-MM-dd"))));
}

// Starts from a copy of values_, which has the choices, coatings and expiry, and overwrites the
// typed fields from their widgets. values_ itself stays as it was, so its text members keep the
// starting values.
ContactLensFormValues ContactLensForm::values() const {
  ContactLensFormValues typed = values_;
  // The result of line() is used without a null check, so each name below must be one that
  // buildSections gave to addLine.
  const auto text = [this](const char* name) { return line(QString::fromLatin1(name))->text(); };
  typed.brand = text("brand");
  typed.color = text("color");
  typed.material = text("material");
  typed.axis = text("axis");
  typed.baseCurve = text("base_curve");
  typed.diameter = text("diameter");
  typed.waterContent = text("water_content");
  typed.oxygenPermeability = text("oxygen_permeability");
  typed.visualAcuity = text("visual_acuity");
  typed.quantity = text("quantity");
  typed.price = text("price");
  typed.purchasePrice = text("purchase_price");
  typed.storageLocation = text("storage_location");
  typed.supplier = text("supplier");
  typed.supplierContact = text("supplier_contact");
  typed.internalNotes = notes_->toPlainText();
  return typed;
}

void ContactLensForm::showErrors(const QMap<Field, QString>& errors) {
  // Goes through all checked fields, not just the failing ones: a field without an error gets an
  // empty text, which clears the message of an earlier try. The map holds localizer keys,
  // translated only here.
  for (const auto& [field, decoration] : checked_) {
    const QString key = errors.value(field);
    decoration->setError(key.isEmpty() ? QString() : Localizer::instance().text(key));
  }
}

void ContactLensForm::setBusy(bool busy) {
  busy_ = busy;
  save_->setBusy(busy);
  progress_->setVisible(busy);
  // Sized again just before it is shown, as no layout keeps it in step with the scroll area;
  // raise() then puts it above the sections.
  busyLayer_->setGeometry(busyLayer_->parentWidget()->rect());
  busyLayer_->setVisible(busy);
  busyLayer_->raise();
}

// The save runs outside the form: its outcome reaches the form only while it lives.
void ContactLensForm::_handleSubmit() {
  // The Enter key in a line leads here too, so the flag, and not only the state of the save
  // button, has to stop a second save.
  if (busy_) {
    return;
  }
  // The check and the body use this one copy, so what is sent is exactly what was checked.
  const ContactLensFormValues typed = values();
  const QMap<Field, QString> errors = ContactLensFormRules::fieldErrors(typed);
  showErrors(errors);
  if (!errors.isEmpty()) {
    FloatingMessage::show(this, l10n::text("fill_required_fields"), FloatingMessage::Tone::Error);
    return;
  }
  // From here each way out has to end the busy state: the missing user just below does so itself,
  // a sent save does so in tellSaveOutcome.
  setBusy(true);
  // The stored shop id is what goes into the body as the user id.
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    setBusy(false);
    showNote(this, ContactLensSave::failed(QStringLiteral("User not logged in")).note);
    return;
  }
  const bool isEdit = mode_ == ContactLensFormMode::edit;
  // Only an edit with a record has a barcode to carry over; an add passes an empty one.
  const QString storedBarcode = isEdit && record_ ? record_->barcode : QString();
  const nlohmann::ordered_json body = ContactLensFormRules::body(typed, id_, *userId, storedBarcode);
  // The quantity the record had when the form opened, not the one typed since; an add passes none.
  const std::optional<qint64> openedStock = isEdit && record_ ? std::optional(record_->quantity) : std::nullopt;
  QCoro::connect(ContactLensSave::send(services_.api, body, id_, openedStock), this,
                 [this, isEdit](const WriteOutcome& outcome) { tellSaveOutcome(outcome, isEdit); });
}

void ContactLensForm::tellSaveOutcome(const WriteOutcome& outcome, bool isEdit) {
  // Ends the busy state whatever the outcome, so the user can correct the entries and try again
  // when the form stays open.
  setBusy(false);
  const ContactLensSave::Result result = ContactLensSave::resultOf(outcome, isEdit);
  // A result that closes the form takes the page away, so the note goes on the window, where it
  // outlasts the page. A form without a parent is its own window and shows the note itself.
  QWidget* shownOver = result.closes && parentWidget() ? window() : this;
  showNote(shownOver, result.note);
  if (result.closes) {
    // Emitted last, because the page answers by taking itself off the navigator.
    emit finished(true);
  }
}

void ContactLensForm::_showCoatingDialog() {
  // The boxes change this shared copy, and only OK hands it to setCoatings, so cancelling leaves
  // the form as it was. It is shared because open() returns at once and the handlers outlive this
  // call.
  auto chosen = std::make_shared<QStringList>(values_.coatings);
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->setSpacing(8);
  const int perRow = width() >= 520 ? 3 : 2;
  // A stored coating that is not among these options gets no box, so it stays in the chosen list
  // untouched.
  const QStringList& all = ContactLensOptions::coatings();
  for (int i = 0; i < all.size(); ++i) {
    auto* box = new QCheckBox(all[i], body);
    box->setObjectName(QStringLiteral("coating_") + all[i]);
    box->setChecked(chosen->contains(all[i]));
    connect(box, &QCheckBox::toggled, body, [chosen, coating = all[i]](bool on) {
      // Removing before appending prevents duplicates. A newly ticked coating goes to the end, so
      // the pills follow the order of ticking, not that of the boxes.
      chosen->removeAll(coating);
      if (on) {
        chosen->append(coating);
      }
    });
    // With three boxes per row, box 4 lands in row 1, column 1, counted from 0.
    grid->addWidget(box, i / perRow, i % perRow);
  }
  // The buttons are needed to build the dialog, so their handlers capture this holder, which is
  // empty at first and filled below before a click can arrive.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] { (*dialog)->reject(); });
  KitButton* ok = AppButtons::primary(l10n::text("ok_btn"), [dialog] { (*dialog)->accept(); }, {.icon = ui::Icon::Check});
  ok->setObjectName(QStringLiteral("coatingsOk"));
  *dialog = new AppDialog({.title = l10n::text("select_coatings_hint"),
                           .subtitle = l10n::text("select_all_apply"),
                           .icon = ui::Icon::Sitemap,
                           .color = ContactLensDisplay::kTeal,
                           .child = body,
                           .actions = {cancel, ok},
                           .maxWidth = 640},
                          this);
  (*dialog)->setObjectName(QStringLiteral("coatingsDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  connect(*dialog, &QDialog::accepted, this, [this, chosen] { setCoatings(*chosen); });
  (*dialog)->open();
}

void ContactLensForm::_pickExpiryDate() {
  const QDate today = QDate::currentDate();
  auto* calendar = new QCalendarWidget;
  calendar->setObjectName(QStringLiteral("expiryCalendar"));
  calendar->setMinimumDate(today);
  // The choice runs from today to 1 January ten years on, so it spans somewhat less than ten full
  // years except on 1 January itself.
  calendar->setMaximumDate(QDate(today.year() + 10, 1, 1));
  calendar->setSelectedDate(values_.expiry.value_or(today));
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] { (*dialog)->reject(); });
  KitButton* ok = AppButtons::primary(l10n::text("ok_btn"), [dialog] { (*dialog)->accept(); }, {.icon = ui::Icon::Check});
  *dialog = new AppDialog({.title = l10n::text("expiry_date_label"), .icon = ui::Icon::Calendar,
                           .color = ui::colors::accent, .child = calendar, .actions = {cancel, ok}, .maxWidth = 420},
                          this);
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  // The calendar belongs to the dialog and is read while that still exists: deletion on close
  // waits for the event loop, and accepted is emitted before then.
  connect(*dialog, &QDialog::accepted, this, [this, calendar] { setExpiry(calendar->selectedDate()); });
  (*dialog)->open();
}
