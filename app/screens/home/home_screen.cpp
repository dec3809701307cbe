/*
 * Builds the shell, derives the menu from the stored permissions, and keeps sidebar and page in
 * step with one selected position. Sidebar taps and page requests both end in onMenuTapped, which
 * shows the spinner and, after the pause, calls showPosition. showSidebar must run before showPage
 * after a change of menu or selection, because it brings an out-of-range selection back to 0.
 * Collapsing the sidebar or a change of backend link state redraws the sidebar alone.
 */
#include "screens/home/home_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>

#include "core/app_config.h"
#include "firebase_auth/firebase_auth.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/home/app_sidebar.h"
#include "screens/home/home_pages.h"
#include "screens/home/logout_dialog.h"
#include "services/settings/tax_service.h"
#include "services/session/staff_permissions.h"
#include "services/whatsapp/launch_whatsapp.h"
#include "ui/busy_spinner.h"
#include "utils/shell_zoom.h"

HomeScreen::HomeScreen(HomeServices services, QString shopName, QString role, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      shopName_(QString::fromLatin1(kDefaultShopName)),
      role_(std::move(role)),
      inputShopName_(std::move(shopName)),
      sidebar_(new AppSidebar),
      pageArea_(new QStackedWidget),
      spinner_(new BusySpinner) {
  auto* shell = new QWidget;
  shell->setProperty("kind", QStringLiteral("canvas"));
  shell->setAttribute(Qt::WA_StyledBackground);
  auto* row = new QHBoxLayout(shell);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(sidebar_);
  row->addWidget(pageArea_, 1);
  // The spinner stays in the stack for the screen's whole life, so showPage can turn to it at
  // once; pages come and go beside it.
  pageArea_->addWidget(spinner_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ShellZoom(shell, this));

  connect(sidebar_, &AppSidebar::itemChosen, this, &HomeScreen::onMenuTapped);
  connect(sidebar_, &AppSidebar::collapseToggled, this, &HomeScreen::toggleSidebar);
  connect(sidebar_, &AppSidebar::supportRequested, this, &HomeScreen::openSupport);
  connect(sidebar_, &AppSidebar::signOutRequested, this, &HomeScreen::showLogoutDialog);
  // A new language redraws the whole shell, the page included.
  connect(sidebar_, &AppSidebar::languageChanged, this, [this] {
    showSidebar();
    showPage();
  });

  if (services_.link) {
    connect(services_.link, &BackendLink::stateChanged, this, &HomeScreen::showSidebar);
  }
  loadUserRoleAndMenu();
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::loadUserRoleAndMenu() {
  const SettingsStore& store = SettingsStore::instance();
  const std::optional<plugins::FirebaseUser> user = services_.auth.currentUser();
  // The signed-in user's uid comes first, then the stored uid, then the stored shop id. It serves
  // below only as the last resort for the tax sync.
  const QString actingUser = user ? user->uid : store.get(keys::uid).value_or(store.get(keys::shopId).value_or(QString()));
  const StaffPermissions access =
      StaffPermissions::stored(QStringLiteral("owner"), "Error decoding permission string nodes: ");
  accountType_ = access.accountType();
  const bool tillManager = store.get(keys::posIsManager).value_or(false);
  // The stored name wins over the one passed in, and the default set in the constructor stays when
  // there is neither.
  if (const std::optional<QString> stored = store.get(keys::shopNameTwin)) {
    shopName_ = *stored;
  } else if (!inputShopName_.isEmpty()) {
    shopName_ = inputShopName_;
  }
  menu_ = HomeMenu::build(access, tillManager);
  showSidebar();
  showPage();

  // The owner's id is preferred, so a staff login syncs under the owner when that id is stored.
  // With no id at all there is no sync; otherwise it starts after the page is up and its result is
  // dropped.
  const QString taxUser = store.get(keys::ownerId).value_or(store.get(keys::shopId).value_or(actingUser));
  if (!taxUser.isEmpty()) {
    static_cast<void>(TaxService::syncFromBackend(taxUser));
  }
}

int HomeScreen::currentId() const {
  // An empty menu or a selection past its end gives id 0, so buildScreen gets an id even then.
  if (selected_ >= static_cast<int>(menu_.size())) {
    return 0;
  }
  return menu_.empty() ? 0 : menu_[static_cast<std::size_t>(selected_)].id;
}

void HomeScreen::showSidebar() {
  if (selected_ >= static_cast<int>(menu_.size())) {
    selected_ = 0;
  }
  sidebar_->setState({menu_, selected_, collapsed_, shopName_, accountType_,
                      services_.link ? services_.link->state() : BackendLink::State::Live});
}

void HomeScreen::showPage() {
  // The old page may be the very one whose handler called navigateTo, so it is taken out of the
  // stack now but deleted only once control is back in the event loop. Deleting it here could
  // destroy it in the middle of its own call.
  if (page_) {
    pageArea_->removeWidget(page_);
    page_->deleteLater();
    page_ = nullptr;
  }
  // During a switch page_ stays null and only the spinner shows; showPosition clears the flag
  // before it calls here again.
  if (switching_) {
    pageArea_->setCurrentWidget(spinner_);
    return;
  }
  page_ = buildScreen(currentId());
  pageArea_->addWidget(page_);
  pageArea_->setCurrentWidget(page_);
}

QWidget* HomeScreen::buildScreen(int id) {
  // Pages ask for one another by menu id, not by position, since the position of a page depends on
  // which entries this account's menu has.
  HomePages pages(services_, [this](int target) { navigateTo(target); });
  return pages.build(id, pageArea_);
}

void HomeScreen::onMenuTapped(int position) {
  if (position == selected_) {
    return;
  }
  // The flag must be set before showPage, or the old page would be rebuilt instead of the spinner
  // shown. Taps on position 2 at 0 ms and 4 at 100 ms show 2 at about 150 ms and 4 at about 250
  // ms.
  switching_ = true;
  showPage();
  // Each tap waits on its own; the last one to finish decides the page.
  QTimer::singleShot(kSwitchPauseMs, this, [this, position] { showPosition(position); });
}

void HomeScreen::showPosition(int position) {
  selected_ = position;
  switching_ = false;
  showSidebar();
  showPage();
}

void HomeScreen::navigateTo(int id) {
  const int position = HomeMenu::positionOf(menu_, id);
  // A negative position means this account's menu has no such page, and the request is dropped.
  if (position >= 0) {
    onMenuTapped(position);
  }
}

void HomeScreen::toggleSidebar() {
  collapsed_ = !collapsed_;
  showSidebar();
}

void HomeScreen::openSupport() {
  const WhatsappLaunch outcome = launchWhatsApp(services_.urlLauncher, AppConfig::supportWhatsApp1(),
                                                QStringLiteral("Hello! I need help with Zelvano Zoduza Desktop App."));
  if (outcome != WhatsappLaunch::Opened) {
    qDebug("WhatsApp execution block exception: %s", qUtf8Printable(launchWhatsAppErrorText(outcome)));
  }
}

void HomeScreen::showLogoutDialog() { LogoutDialog::ask(this, services_.auth, services_.credentials); }

void HomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event again whenever it is shown after being hidden; the flag keeps the
  // hook to the first one.
  if (firstFrameSeen_) {
    return;
  }
  firstFrameSeen_ = true;
  // After the frame has been drawn, once per home screen.
  if (services_.hooks.afterFirstFrame) {
    // With this screen as the timer's context, the hook is not called if the screen is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { services_.hooks.afterFirstFrame(this); });
  }
}
