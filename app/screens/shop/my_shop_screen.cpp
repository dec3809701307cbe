/*
 * Runs the profile's cycle of load, show, edit and save over a stack of three pages: spinner, tabs
 * and a note. A new mode or logo is not patched into the profile tab: `values_`,
 * `receiptTemplate_` and `editing_` hold its state, and `rebuildProfile` makes a new tab from them
 * through `buildTab`. Typed text lives only in the tab until `setEditing` or `saveProfile` copies
 * it back, so a rebuild has to follow that copy or freshly loaded values.
 */
#include "screens/shop/my_shop_screen.h"

#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "file_selector/file_dialogs.h"
#include "firebase_auth/firebase_auth.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/shop/my_shop_tabs.h"
#include "screens/shop/password_reset/password_reset_dialog.h"
#include "screens/shop/shop_logo.h"
#include "screens/shop/shop_profile_tab.h"
#include "screens/shop/tax_settings_card.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/floating_message.h"
#include "utils/scaled_view.h"

// `services_` is declared before `store_`, so it is copied before the parameter is moved from.
MyShopScreen::MyShopScreen(MyShopServices services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      store_(std::make_shared<ShopProfileStore>(std::move(services))),
      edit_(new StockHeaderButton(l10n::text("edit_details"), ui::Icon::Pencil, [this] { setEditing(true); }, true)),
      body_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("myShopScreen"));
  auto* header = new StockPageHeader({.title = l10n::text("my_shop_profile"),
                                      .subtitle = l10n::text("update_profile_logo"),
                                      .icon = ui::Icon::Building,
                                      .actions = {edit_}},
                                     this);
  // The order of adding is the index in the stack: 0 the spinner, 1 the tabs, 2 the owner-only
  // note. `load` and `showProfile` switch by these numbers.
  body_->addWidget(new BusySpinner(200, 36, body_));
  body_->addWidget(buildBody());
  auto* ownerOnly = new QLabel(l10n::text("shop_profile_owner_only"), body_);
  ownerOnly->setObjectName(QStringLiteral("shopProfileOwnerOnly"));
  ownerOnly->setAlignment(Qt::AlignCenter);
  ownerOnly->setWordWrap(true);
  ownerOnly->setProperty("tone", QStringLiteral("muted"));
  body_->addWidget(ownerOnly);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  layout->addWidget(body_, 1);
  // `refreshHeader` reads `tabs_`, so it can run only after `buildBody`.
  refreshHeader();
  load();
}

// Built from the outside in, each part under its final parent: a part built apart and
// then moved under the view's sheet would be polished again with the whole of its subtree.
QWidget* MyShopScreen::buildBody() {
  auto* view = new ScaledView(kBodyScale, nullptr, body_);
  auto* content = new QWidget;
  auto* scroll = new ClearScrollArea(content, view);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setChild(scroll);
  tabs_ = new MyShopTabs([this](int tab) { return buildTab(tab); }, content);
  tabs_->setMaximumWidth(kMaxContentWidth);
  connect(tabs_, &MyShopTabs::chosen, this, &MyShopScreen::refreshHeader);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(24, 20, 24, 28);
  // Only the top is named: a box layout centres a widget held narrower than its room by
  // its maximum width, while a named horizontal side would shrink it to its size hint.
  layout->addWidget(tabs_, 0, Qt::AlignTop);
  layout->addStretch();
  tabs_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return view;
}

// Runs for the first time inside the constructor of `MyShopTabs`, while `tabs_` is still null, so
// it must not use `tabs_`. The profile is then built from empty values, behind the spinner.
QWidget* MyShopScreen::buildTab(int tab) {
  if (tab == MyShopTabs::WhatsApp) {
    // The tabs need a widget for their layout, so a blank one stands in where no card builder was
    // given.
    return services_.whatsappCard ? services_.whatsappCard() : new QWidget;
  }
  if (tab == MyShopTabs::Tax) {
    return new TaxSettingsCard(&services_.auth);
  }
  auto* profile = new ShopProfileTab(
      {.values = values_, .receiptTemplate = receiptTemplate_, .editing = editing_, .logoFile = logoFile()});
  connect(profile, &ShopProfileTab::saveRequested, this, [this] { saveProfile(); });
  connect(profile, &ShopProfileTab::discardRequested, this, [this] {
    // `setEditing` leaves edit mode and copies the typed text into `values_`; the load that
    // follows replaces it with the profile it reads.
    setEditing(false);
    load();
  });
  connect(profile, &ShopProfileTab::logoRequested, this, &MyShopScreen::pickLogo);
  connect(profile, &ShopProfileTab::resetPasswordRequested, this, &MyShopScreen::showPasswordReset);
  return profile;
}

ShopProfileTab* MyShopScreen::profileTab() const {
  return qobject_cast<ShopProfileTab*>(tabs_->content(MyShopTabs::Profile));
}

void MyShopScreen::refreshHeader() {
  // `loading_` also stays true when there is no profile, which keeps the button hidden beside the
  // owner-only note.
  edit_->setVisible(tabs_->current() == MyShopTabs::Profile && !editing_ && !loading_);
}

void MyShopScreen::rebuildProfile() {
  tabs_->rebuild(MyShopTabs::Profile);
  refreshHeader();
}

void MyShopScreen::setEditing(bool editing) {
  // Taken before the rebuild, which throws the tab and its text away.
  if (ShopProfileTab* profile = profileTab()) {
    values_ = profile->values();
    receiptTemplate_ = profile->receiptTemplate();
  }
  editing_ = editing;
  rebuildProfile();
}

// The profile is read and saved outside the page: each answer reaches the page only
// while it lives.
void MyShopScreen::load() {
  loading_ = true;
  body_->setCurrentIndex(0);
  refreshHeader();
  QCoro::connect(store_->load(), this,
                 [this](const std::optional<ShopProfileStore::Loaded>& profile) { showProfile(profile); });
}

void MyShopScreen::showProfile(const std::optional<ShopProfileStore::Loaded>& profile) {
  // Without the owner's account there is no profile to read: say so rather than turn the
  // ring for ever.
  if (!profile) {
    body_->setCurrentIndex(2);
    return;
  }
  values_ = profile->values;
  receiptTemplate_ = profile->receiptTemplate;
  // Cleared before the rebuild, whose `refreshHeader` reads it; the stack turns to the tabs last,
  // when the new tab is in place.
  loading_ = false;
  rebuildProfile();
  body_->setCurrentIndex(1);
  emit loaded();
}

void MyShopScreen::saveProfile() {
  ShopProfileTab* profile = profileTab();
  if (!profile) {
    return;
  }
  const QMap<ShopProfile::Field, QString> errors = ShopProfile::errors(profile->values());
  // An empty map is passed on too, so the tab hears when earlier errors are gone.
  profile->showErrors(errors);
  if (!errors.isEmpty()) {
    return;
  }
  values_ = profile->values();
  receiptTemplate_ = profile->receiptTemplate();
  QCoro::connect(store_->save(values_, receiptTemplate_), this,
                 [this](const ShopProfileStore::Saved& saved) { tellSaved(saved); });
}

// Only a finished save leaves edit mode; after the other two answers the tab stays as it was, with
// the typed text in it.
void MyShopScreen::tellSaved(const ShopProfileStore::Saved& saved) {
  switch (saved.kind) {
    case ShopProfileStore::Saved::Kind::NotSignedIn:
      return;
    case ShopProfileStore::Saved::Kind::Failed:
      FloatingMessage::show(this, l10n::text("failed_save_profile", QStringList{saved.failure}),
                            FloatingMessage::Tone::Error);
      return;
    case ShopProfileStore::Saved::Kind::Saved:
      break;
  }
  setEditing(false);
  FloatingMessage::show(this, l10n::text("profile_saved_success"), FloatingMessage::Tone::Success);
  emit profileSaved();
}

QString MyShopScreen::logoShopId() const {
  SettingsStore& store = SettingsStore::instance();
  // The stored id wins. Without one the signed-in user's id is used and stored, so later calls
  // find it in the settings; with neither the result is empty.
  if (auto shop = store.get(keys::shopId)) {
    return *shop;
  }
  const std::optional<plugins::FirebaseUser> user = services_.auth.currentUser();
  if (!user) {
    return {};
  }
  store.set(keys::shopId, user->uid);
  return user->uid;
}

QString MyShopScreen::logoFile() const {
  const QString file = ShopLogo::path(logoShopId());
  // A path alone does not mean a logo was saved, so the tab gets one only when the file exists.
  return !file.isEmpty() && QFileInfo::exists(file) ? file : QString();
}

void MyShopScreen::pickLogo() {
  if (!services_.fileDialogs) {
    return;
  }
  const QStringList picked = services_.fileDialogs->openFiles(
      this, {l10n::text("image_files") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.gif *.webp)")}, false);
  if (picked.isEmpty()) {
    return;
  }
  switch (ShopLogo::store(picked.first(), logoShopId())) {
    case ShopLogo::Stored::NoShop:
      return;
    case ShopLogo::Stored::NotAnImage:
      FloatingMessage::show(this, l10n::text("logo_not_an_image"), FloatingMessage::Tone::Error);
      return;
    case ShopLogo::Stored::WriteFailed:
      FloatingMessage::show(this, l10n::text("logo_not_saved"), FloatingMessage::Tone::Error);
      return;
    case ShopLogo::Stored::Saved:
      break;
  }
  // The mode does not change: the call keeps unsaved text and builds the tab again, which looks
  // the logo file up anew.
  setEditing(editing_);
  FloatingMessage::show(this, l10n::text("logo_updated_success"), FloatingMessage::Tone::Success);
}

void MyShopScreen::showPasswordReset() {
  plugins::FirebaseAuth& auth = services_.auth;
  // The lambda holds `auth` itself, not the page, and the dialog deletes itself once closed.
  auto* dialog = new shop::PasswordResetDialog([&auth](QString email) { return shop::ResetRequest::send(auth, email); },
                                               this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
