/*
 * Builds the vendor form from an optional record and, when there is none, sends a creation
 * request. The basic section creates all the editors, including the opening balance that the
 * financial section then sets up, so it has to be built first. _saveVendor checks the input, marks
 * the page as saving and hands the outcome to a callback that copes with the page being gone.
 * Back, cancel and a successful creation all leave through close, which reports to the opener only
 * when it is given a value.
 */
#include "screens/vendors/add_vendor_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/stock_list/stock_form_columns.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/vendors/model/vendor_failure.h"
#include "screens/vendors/model/vendor_form_rules.h"
#include "services/vendors/vendor_service.h"
#include "ui/amount_validator.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/column_grid_layout.h"
#include "ui/decorated_field.h"
#include "ui/decorated_frame.h"
#include "ui/floating_message.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/tints.h"
#include "widgets/app_buttons.h"
#include "widgets/app_field_grid.h"
#include "widgets/app_form_section.h"
#include "widgets/app_input.h"
#include "widgets/app_pill.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxWidth = 920;
constexpr double kSideBySideWidth = 620;

// Tells what became of a save: on the page while it is open, else on its window.
void tell(QWidget* page, const QString& text, FloatingMessage::Tone tone) { FloatingMessage::show(page, text, tone); }

QString failureText(const QString& description) { return l10n::text("error") + QStringLiteral(": ") + description; }

// The tinted box beside the opening balance that says what a balance means.
QWidget* howItWorks() {
  auto* box = new DecoratedFrame(
      {.fill = ui::withAlpha(ui::colors::accent, 8), .border = ui::withAlpha(ui::colors::accent, 30), .radius = 12});
  box->setObjectName(QStringLiteral("howItWorks"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(10);
  row->addWidget(new IconTile(ui::Icon::InfoCircle,
                              {.side = 18, .glyph = QColor::fromRgba(ui::colors::accent), .glyphPixels = 18}),
                 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  auto* title = new QLabel(l10n::text("how_it_works"));
  title->setProperty("role", QStringLiteral("noteStrong"));
  title->setProperty("tone", QStringLiteral("accent"));
  auto* text = new QLabel(l10n::text("positive_balance_means"));
  text->setWordWrap(true);
  text->setProperty("role", QStringLiteral("note"));
  text->setProperty("tone", QStringLiteral("text"));
  texts->addWidget(title);
  texts->addWidget(text);
  row->addLayout(texts, 1);
  return box;
}

DecoratedField* decorated(QWidget* editor, const char* labelKey, ui::Icon icon, bool enabled = true) {
  return new DecoratedField(editor, AppInput::deco(l10n::text(labelKey), icon, {.enabled = enabled}));
}

}  // namespace

AddVendorScreen::AddVendorScreen(FrameServices services, std::optional<Json> vendor, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), vendor_(std::move(vendor)) {
  setObjectName(QStringLiteral("addVendorScreen"));
  // The header's back action passes no value to close, so leaving this way never runs the opener's
  // onSaved.
  header_ = new StockPageHeader({.title = l10n::text(isEditing() ? "edit_vendor_supplier" : "add_new_vendor"),
                                 .subtitle = l10n::text(isEditing() ? "modify_existing_supplier_info"
                                                                    : "register_new_lab_supplier_vendor"),
                                 .icon = isEditing() ? ui::Icon::Pencil : ui::Icon::Plus,
                                 .onBack = [this] { close(std::nullopt); }},
                                this);
  auto* columns = new StockFormColumns({.maxWidth = kMaxWidth});
  // The elements of a braced list are evaluated from left to right, which the form depends on:
  // buildFinancialSection uses opening_, and that is null until buildBasicSection has run.
  columns->place({buildBasicSection(), buildFinancialSection()}, {});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(new ClearScrollArea(columns, this), 1);
  layout->addWidget(buildBottomBar());
  // Enter saves from any one-line field; the address takes its own line breaks.
  for (QLineEdit* line : {name_, phone_, opening_}) {
    connect(line, &QLineEdit::returnPressed, this, &AddVendorScreen::_saveVendor);
  }
  name_->setFocus();
}

QWidget* AddVendorScreen::buildBasicSection() {
  // The optional record is passed on as it is, so a new form and an edit form fill their editors
  // the same way.
  const VendorFormRules::Values start = VendorFormRules::startingValues(vendor_);
  name_ = new QLineEdit(start.name);
  name_->setObjectName(QStringLiteral("vendorName"));
  phone_ = new QLineEdit(start.phone);
  phone_->setObjectName(QStringLiteral("vendorPhone"));
  // The hint only chooses the layout of an on-screen keyboard; other characters can still be typed
  // or pasted.
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  address_ = new QPlainTextEdit(start.address);
  address_->setTabChangesFocus(true);
  address_->setObjectName(QStringLiteral("vendorAddress"));
  address_->setTabChangesFocus(true);
  // Room for two lines of text plus 16 pixels: a line spacing of 18 gives 52. It is worked out
  // once, from the font the editor has now.
  address_->setFixedHeight(address_->fontMetrics().lineSpacing() * 2 + 16);
  opening_ = new QLineEdit(start.openingBalance);
  opening_->setObjectName(QStringLiteral("openingBalance"));

  // This field is kept in a member because _saveVendor shows the name's error on it; the phone
  // number and address have no check there and are not kept.
  nameField_ = decorated(name_, "vendor_lab_name", ui::Icon::Building);
  auto* grid = new AppFieldGrid({.children = {nameField_, decorated(phone_, "phone_number", ui::Icon::Phone),
                                              decorated(address_, "complete_address", ui::Icon::MapMarker)},
                                 .maxColumns = 2,
                                 .spacing = 12,
                                 .fullWidth = {2}});
  return new AppFormSection({.title = l10n::text("basic_information"),
                             .icon = ui::Icon::Building,
                             .child = grid,
                             .subtitle = l10n::text(isEditing() ? "update_details" : "vendor_registration"),
                             .color = ui::colors::accent});
}

QWidget* AddVendorScreen::buildFinancialSection() {
  opening_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Read-only still lets the balance be selected and copied while editing.
  opening_->setReadOnly(isEditing());
  if (isEditing()) {
    opening_->setProperty("tone", QStringLiteral("muted"));
  }
  // A line edit with a validator emits returnPressed only when its input is acceptable, so Enter
  // here may do nothing where the save button would go on to _saveVendor and its checks. The
  // editor is the validator's parent and deletes it.
  opening_->setValidator(new AmountValidator(opening_));
  auto* content = new QWidget;
  // The balance and its explanation stand side by side from a width of 620; at 619 they are
  // stacked.
  auto* layout = new ColumnGridLayout(
      [](double naturalWidth, int) { return naturalWidth >= kSideBySideWidth ? 2 : 1; }, 12, content);
  openingField_ = decorated(opening_, "opening_balance", ui::Icon::Money, !isEditing());
  layout->addWidget(openingField_);
  layout->addWidget(howItWorks());
  // Null on a new vendor's form, which leaves the section's header without a pill.
  AppPill* locked = isEditing() ? new AppPill(l10n::text("vnd_ui_locked"), ui::colors::muted, ui::Icon::Lock) : nullptr;
  return new AppFormSection({.title = l10n::text("financial_information"),
                             .icon = ui::Icon::Money,
                             .child = content,
                             .color = ui::colors::success,
                             .trailing = locked});
}

QWidget* AddVendorScreen::buildBottomBar() {
  auto* bar = new QWidget(this);
  bar->setProperty("role", QStringLiteral("actionBar"));
  auto* outer = new QHBoxLayout(bar);
  outer->setContentsMargins(20, 10, 20, 14);
  auto* centred = new QWidget(bar);
  // The same limit the form's columns get. A wider bar centres this widget: 1200 less the margins
  // of 20 leaves 1160, so 120 stay free on each side of the 920.
  centred->setMaximumWidth(kMaxWidth);
  outer->addWidget(centred);
  auto* row = new QHBoxLayout(centred);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // The stretch takes the spare width and keeps both buttons at the end.
  row->addStretch();
  cancel_ = AppButtons::secondary(l10n::text("cancel"), [this] { close(std::nullopt); });
  cancel_->setObjectName(QStringLiteral("cancelVendor"));
  save_ = AppButtons::primary(l10n::text(isEditing() ? "update_vendor" : "register_vendor"), [this] { _saveVendor(); },
                              {.icon = ui::Icon::Check});
  save_->setObjectName(QStringLiteral("saveVendor"));
  row->addWidget(cancel_);
  row->addWidget(save_);
  return bar;
}

void AddVendorScreen::open(QWidget* context, FrameServices services, std::optional<Json> vendor,
                           std::function<void()> onSaved) {
  Navigator* navigator = Navigator::of(context);
  // Without a navigator no page is made, and onSaved never runs.
  if (!navigator) {
    return;
  }
  auto* page = new AddVendorScreen(std::move(services), std::move(vendor));
  // The navigator is the receiver, so the connection does not end with `context`; whatever onSaved
  // captures must still be valid when the page closes. The callback may be empty.
  connect(page, &AddVendorScreen::closedWith, navigator, [onSaved = std::move(onSaved)](bool saved) {
    if (saved && onSaved) {
      onSaved();
    }
  });
  navigator->push(page);
}

void AddVendorScreen::_saveVendor() {
  // Enter in a field comes here without passing through the save button, so the button's busy
  // state alone would not stop a second request.
  if (saving_) {
    return;
  }
  // One snapshot is both checked and sent, so typing during the request cannot change what is
  // created.
  const VendorFormRules::Values values{.name = name_->text(),
                                       .phone = phone_->text(),
                                       .address = address_->toPlainText(),
                                       .openingBalance = opening_->text()};
  const std::optional<const char*> nameError = VendorFormRules::nameError(values.name);
  // An empty text removes the error of an earlier try. A bad name ends the attempt here, so the
  // balance is checked only once the name is right.
  nameField_->setError(nameError ? l10n::text(*nameError) : QString());
  if (nameError) {
    name_->setFocus();
    return;
  }
  // The balance is locked while editing, so an error on it could not be corrected by the user; the
  // check is left out.
  const std::optional<const char*> openingError =
      isEditing() ? std::nullopt : VendorFormRules::openingBalanceError(values.openingBalance);
  openingField_->setError(openingError ? l10n::text(*openingError) : QString());
  if (openingError) {
    opening_->setFocus();
    return;
  }
  // This comes after the checks, so an edit with a bad name shows that error and not the notice.
  if (isEditing()) {
    // No request changes a vendor: the page says so and keeps what was typed.
    tell(this, l10n::text("vnd_ui_update_coming_soon"), FloatingMessage::Tone::Plain);
    return;
  }
  // A missing setting and an empty one are treated alike: no request goes out without a shop id.
  const QString shopId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (shopId.isEmpty()) {
    tell(this, failureText(QStringLiteral("User ID not found")), FloatingMessage::Tone::Error);
    return;
  }
  setSaving(true);
  // Both pointers turn null when their widget is destroyed, which can happen while the request is
  // under way.
  const QPointer<AddVendorScreen> page(this);
  const QPointer<QWidget> window(this->window());
  QCoro::Task<VendorService::Done> sending = VendorService::createVendor(services_.api, VendorFormRules::creationBody(shopId, values));
  // The callback is tied to the window and not to the page, so the outcome is still told after the
  // user has left the page.
  QCoro::connect(std::move(sending), window.data(),
                 [page, window](const VendorService::Done& done) {
                   QWidget* shownOn = page ? static_cast<QWidget*>(page) : window.data();
                   if (done.ok()) {
                     tell(shownOn, l10n::text("vnd_ui_vendor_added"), FloatingMessage::Tone::Success);
                   } else {
                     tell(shownOn, failureText(vendorFailureText(done.error())), FloatingMessage::Tone::Error);
                   }
                   if (page) {
                     // Saving ends before the page closes, as nothing should touch the page after
                     // that. After a failure it stays open with the typed values, ready for
                     // another try.
                     page->setSaving(false);
                     if (done.ok()) {
                       page->close(true);
                     }
                   }
                 });
}

void AddVendorScreen::setSaving(bool saving) {
  // The flag is what blocks another save; the button's state shows it. They are changed together
  // so that they cannot disagree.
  saving_ = saving;
  save_->setBusy(saving);
}

// True reports a creation; no value closes without a signal. The signal goes out before the pop,
// so its receivers run while the page is still in the navigator.
void AddVendorScreen::close(std::optional<bool> saved) {
  if (saved) {
    emit closedWith(*saved);
  }
  // Only the top page is popped: if another page has been pushed over this one in the meantime,
  // popping would remove that page instead.
  if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this) {
    navigator->pop();
  }
}
