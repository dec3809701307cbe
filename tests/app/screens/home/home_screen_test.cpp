/*
 * Checks the home shell, HomeScreen, against a shared ShopFixture backend: which page opens, how
 * pages are switched and rebuilt, the sidebar's states, pages laid over the shell, logging out and
 * the workspace mark. Each test writes an account into the settings with signInAs, then builds a
 * shell from services(), which points it at the test's link recorder and first-frame counter.
 * Switches and answers arrive through the event loop, so many checks poll with the QTRY macros
 * instead of looking once. The fixture, settings, zoom and language outlive a single test, so init
 * and cleanup put them back around each one.
 */
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "core/navigator_key.h"
#include "core/routes.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/dashboard/business_overview.h"
#include "screens/customers/register/search_customer_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/repairing/pages/add_repairing_customer_screen.h"
#include "screens/home/app_sidebar.h"
#include "screens/home/home_screen.h"
#include "screens/sales/sales_screen.h"
#include "screens/home/placeholder_page.h"
#include "screens/home/sidebar_tile.h"
#include "screens/dashboard/quick_action_card.h"
#include "screens/tools/instructions/help_center_screen.h"
#include "screens/tools/vision_tools/vision_tools_hero.h"
#include "screens/tools/vision_tools/vision_tools_screen.h"
#include "ui/kit_button.h"
#include "screenshot.h"
#include "services/sync/backend_link.h"
#include "shop_fixture.h"
#include "stopped_backend.h"
#include "ui/look.h"
#include "ui/painting.h"
#include "url_launcher/url_launcher.h"
#include "widgets/language_selector_dropdown.h"
#include "test_entries.h"

using GoBack = std::function<void(QWidget* page)>;

namespace {

// Keeps the links the home screen hands to the system.
class LinkRecorder final : public plugins::UrlLauncher {
 public:
  // In the order they were asked for; init empties the list, so a count of 1 means one link in the
  // current test.
  QList<QUrl> opened;
  // Answers true as if the link had opened, while nothing leaves the test process.
  bool openUrl(const QUrl& url) override {
    opened.append(url);
    return true;
  }
  bool openFile(const QString&) override { return false; }
};

// Called before the shell is built, so that the account is already stored when the constructor
// runs. Without permissions the stored value is left as it is, not cleared; the manager flag is
// written on each call, so the default stores false.
void signInAs(const QString& accountType, const std::optional<QString>& permissions, bool tillManager = false) {
  SettingsStore& store = SettingsStore::instance();
  store.set(keys::accountType, accountType);
  if (permissions) {
    store.set(keys::staffPermissions, *permissions);
  }
  store.set(keys::posIsManager, tillManager);
}

// Empty while no page is shown, as during a switch, and for a page that is not a placeholder, so a
// polling check can call it at any moment.
QString pageTitle(const HomeScreen& home) {
  const auto* page = qobject_cast<PlaceholderPage*>(home.currentPage());
  return page ? page->titleKey() : QString();
}

}  // namespace

// One object serves all the tests, so whatever a test leaves in its members reaches the next
// unless init clears it. The shells point back into this object through services() and must not
// outlive it.
class HomeScreenTest : public QObject {
  Q_OBJECT

 public:
  explicit HomeScreenTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  // Runs before each test and each data row. The sign-in follows the reset, so a test starts from
  // a signed-in session on a fresh fixture.
  void init() {
    fixture_.reset();
    fixture_.signIn();
    links_.opened.clear();
    firstFrames_ = 0;
  }
  // Runs after a failed test too. The zoom and the language belong to the whole process, so a row
  // that ended in Arabic or zoomed would otherwise change the tests after it.
  void cleanup() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // A position counts the entries of this account's own menu. Two entries are left here and the
  // dashboard is not the first of them, so position 0 is the sales page, in its staff form.
  void shouldOpenTheFirstPageTheStaffMemberMayUse() {
    signInAs(QStringLiteral("staff"), QStringLiteral(R"({"POS":true,"Dashboard":false})"));
    HomeScreen home(services(), QString(), QStringLiteral("staff"));
    QCOMPARE(home.menu().size(), std::size_t{2});
    QCOMPARE(home.selectedPosition(), 0);
    const auto* sales = qobject_cast<SalesScreen*>(home.currentPage());
    QVERIFY(sales != nullptr && sales->staffView() != nullptr);
  }

  void shouldSwitchAfterAPauseAndBuildThePageAnew() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    QVERIFY(qobject_cast<DashboardScreen*>(home.currentPage()));
    // A QPointer turns null when its widget is deleted, which is how the end of the test sees that
    // the old page is really gone.
    const QPointer<QWidget> dashboard = home.currentPage();

    // Tapping the page already open starts no switch and leaves the same widget in place.
    home.onMenuTapped(0);
    QVERIFY(!home.isSwitching());
    QCOMPARE(home.currentPage(), dashboard.data());

    home.onMenuTapped(9);
    // Checked before the event loop runs again: between the tap and the new page there is no
    // current page at all, so callers must expect null here.
    QVERIFY(home.isSwitching());
    QCOMPARE(home.currentPage(), nullptr);
    QTRY_VERIFY(qobject_cast<VisionToolsScreen*>(home.currentPage()));
    // A sidebar page has nowhere to go back to.
    QVERIFY(!static_cast<VisionToolsScreen*>(home.currentPage())->hero()->backButton());
    QCOMPARE(home.selectedPosition(), 9);
    QVERIFY(home.sidebar()->tiles()[9]->isSelected());

    home.navigateTo(0);
    QTRY_VERIFY(qobject_cast<DashboardScreen*>(home.currentPage()));
    // Waited for separately, as the old page may be deleted later than the moment its successor
    // appears.
    QTRY_VERIFY(!dashboard);
  }

  void shouldOpenTheCustomerRegisterOnPage2() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.onMenuTapped(2);
    QTRY_VERIFY(qobject_cast<SearchCustomerScreen*>(home.currentPage()));
  }

  // The repairs page starts afresh each time it is shown: a new form and new figures.
  void shouldOpenTheRepairsPageAnewOnPage3() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.onMenuTapped(3);
    QTRY_VERIFY(qobject_cast<AddRepairingCustomerScreen*>(home.currentPage()));
    // Held as a QPointer because a new page could be allocated at the address of a deleted one.
    // Once the first page is gone this reads null, which cannot equal the new page.
    const QPointer<QWidget> first = home.currentPage();
    home.navigateTo(0);
    QTRY_VERIFY(qobject_cast<DashboardScreen*>(home.currentPage()));
    home.onMenuTapped(3);
    QTRY_VERIFY(qobject_cast<AddRepairingCustomerScreen*>(home.currentPage()));
    QVERIFY(home.currentPage() != first.data());
    QTRY_VERIFY(!first);
  }

  // With an empty permission list the shell still has a page to open, the vision tools. A request
  // for a page outside the menu is dropped at once, before any pause begins.
  void shouldIgnoreAPageTheMenuDoesNotOffer() {
    signInAs(QStringLiteral("staff"), QStringLiteral("[]"));
    HomeScreen home(services(), QString(), QStringLiteral("staff"));
    QVERIFY(qobject_cast<VisionToolsScreen*>(home.currentPage()));
    home.navigateTo(4);
    QVERIFY(!home.isSwitching());
  }

  // A half-filled form in the open page survives collapsing and expanding the sidebar.
  void shouldKeepTheOpenPageWhenTheSidebarCollapses() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.resize(1280, 800);
    home.show();
    home.onMenuTapped(1);
    QTRY_COMPARE(pageTitle(home), QStringLiteral("Add Customer"));
    QPointer<QWidget> page = home.currentPage();
    // The field is a child of the page and dies with it, so its text can only survive if the page
    // itself is kept and not rebuilt.
    auto* field = new QLineEdit(page);
    field->setText(QStringLiteral("Amira Had"));

    clickToggle(home);
    QVERIFY(home.isSidebarCollapsed());
    QTRY_COMPARE(home.sidebar()->width(), ui::scaledPixels(home.sidebar(), AppSidebar::kCollapsedWidth));
    // Comes before the field is read: had the page been replaced, this check would end the test
    // before the deleted field is touched.
    QCOMPARE(home.currentPage(), page.data());
    QCOMPARE(field->text(), QStringLiteral("Amira Had"));
    QVERIFY(!home.sidebar()->languageSelector());
    // The collapsed tile carries its title as a tooltip; the expanded one, checked further down,
    // has none.
    QCOMPARE(home.sidebar()->tiles()[1]->toolTip(), Localizer::instance().text(QStringLiteral("Add Customer")));

    clickToggle(home);
    QTRY_COMPARE(home.sidebar()->width(), ui::scaledPixels(home.sidebar(), AppSidebar::kExpandedWidth));
    QCOMPARE(home.currentPage(), page.data());
    QCOMPARE(field->text(), QStringLiteral("Amira Had"));
    QVERIFY(home.sidebar()->languageSelector());
    QVERIFY(home.sidebar()->tiles()[1]->toolTip().isEmpty());
  }

  void shouldBuildThePageAnewInANewLanguage() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.show();
    const QPointer<QWidget> page = home.currentPage();
    LanguageSelectorDropdown* selector = home.sidebar()->languageSelector();
    QVERIFY(selector);
    // Emits the list's own signal instead of opening the popup. Row 2 is Arabic, as the next check
    // confirms.
    emit selector->list()->activated(2);
    QCOMPARE(Localizer::instance().currentLanguage(), QStringLiteral("ar"));
    // The page must be gone, not just retranslated; only then is the current page known to be a
    // new dashboard.
    QTRY_VERIFY(!page);
    QVERIFY(qobject_cast<DashboardScreen*>(home.currentPage()));
    QCOMPARE(home.sidebar()->tiles()[0]->text(), Localizer::instance().text(QStringLiteral("Dashboard")));
  }

  // The highlight moves with every switch, one tile at a time, and survives the column
  // being built anew for the rail and for a new language, whose titles the tiles then show.
  void shouldKeepOneTileSelectedThroughSwitchesCollapsingAndALanguageChange() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.show();
    // Position 9 comes twice, so a tile is also selected again after losing the highlight. The
    // check follows with no wait: showPosition moves the highlight at once.
    for (const int position : {9, 2, 9, 0, 5}) {
      home.showPosition(position);
      QCOMPARE(selectedTiles(home), QList<int>{position});
    }
    clickToggle(home);
    QCOMPARE(selectedTiles(home), QList<int>{5});
    // Switches while collapsed, so the expanded column built next has to take over 8 and not the 5
    // it showed before.
    home.showPosition(8);
    QCOMPARE(selectedTiles(home), QList<int>{8});
    clickToggle(home);
    QCOMPARE(selectedTiles(home), QList<int>{8});

    emit home.sidebar()->languageSelector()->list()->activated(2);
    QCOMPARE(Localizer::instance().currentLanguage(), QStringLiteral("ar"));
    QCOMPARE(selectedTiles(home), QList<int>{8});
    const std::vector<SidebarTile*>& tiles = home.sidebar()->tiles();
    // Guards the loop below, which uses one index for both lists: tile and menu entry must pair up
    // by position.
    QCOMPARE(tiles.size(), home.menu().size());
    for (std::size_t position = 0; position < tiles.size(); ++position) {
      QCOMPARE(tiles[position]->text(), Localizer::instance().text(QLatin1String(home.menu()[position].title)));
    }
    // A last switch shows that the tiles built for the new language still follow the selection.
    home.showPosition(1);
    QCOMPARE(selectedTiles(home), QList<int>{1});
  }

  void shouldOpenTheSupportChatWithItsTextEncoded() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    auto* support = home.sidebar()->findChild<QPushButton*>(QStringLiteral("sidebarSupport"));
    QVERIFY(support);
    support->click();
    QCOMPARE(links_.opened.size(), 1);
    // Compares the encoded form, where each space is %20; a decoded URL would look the same
    // whether or not the text had been escaped.
    QCOMPARE(QString::fromLatin1(links_.opened.first().toEncoded()),
             QStringLiteral("https://wa.me/923000000000?text=Hello!%20I%20need%20help%20with%20Zelvano%20Zoduza%20"
                            "Desktop%20App."));
  }

  void shouldCheckForUpdatesOnceAfterTheFirstFrame() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    // Building the shell must not fire the hook; it waits for the window to be shown.
    QCOMPARE(firstFrames_, 0);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    QTRY_COMPARE(firstFrames_, 1);
    home.hide();
    home.show();
    // Runs the event loop briefly, so that a second call caused by showing the window again would
    // have time to arrive and raise the count to 2.
    QTest::qWait(20);
    QCOMPARE(firstFrames_, 1);
  }

  // The dashboard's help and calculators cards lay their page over the shell; its back
  // arrow returns.
  void shouldOpenAPageFromTheDashboardAndComeBack_data() {
    QTest::addColumn<int>("opens");
    // Each row brings its own way back, since the help center is left by its signal and the vision
    // tools by a button.
    QTest::addColumn<GoBack>("goBack");
    QTest::newRow("help center") << static_cast<int>(QuickAction::Opens::HelpCenter) << GoBack([](QWidget* page) {
      auto* guide = qobject_cast<HelpCenterScreen*>(page);
      QVERIFY(guide);
      emit guide->backRequested();
    });
    QTest::newRow("vision tools") << static_cast<int>(QuickAction::Opens::VisionTools) << GoBack([](QWidget* page) {
      auto* tools = qobject_cast<VisionToolsScreen*>(page);
      QVERIFY(tools);
      // The same screen has no back button when opened from the sidebar; laid over the shell it
      // must have one.
      QVERIFY(tools->hero()->backButton());
      tools->hero()->backButton()->click();
    });
  }

  void shouldOpenAPageFromTheDashboardAndComeBack() {
    QFETCH(int, opens);
    QFETCH(GoBack, goBack);
    signInAs(QStringLiteral("owner"), std::nullopt);
    // Handed to the navigator as its first page; the test never deletes it itself.
    auto* home = new HomeScreen(services(), QString(), QStringLiteral("owner"));
    Navigator navigator(home, {});
    auto* dashboard = qobject_cast<DashboardScreen*>(home->currentPage());
    QVERIFY(dashboard);
    QuickActionCard* card = nullptr;
    // Finds the card by what it opens, not by its place, so reordering the dashboard's cards does
    // not break the test.
    for (QuickActionCard* each : dashboard->quickActions()) {
      if (static_cast<int>(each->action().opens) == opens) {
        card = each;
      }
    }
    QVERIFY(card);
    card->click();
    // The shell counts as 1 and the page laid over it makes 2.
    QCOMPARE(navigator.depth(), 2);
    goBack(navigator.top());
    QCOMPARE(navigator.depth(), 1);
    // The very same shell returns, so opening the page did not rebuild it.
    QCOMPARE(navigator.top(), home);
  }

  void shouldLogOutKeepingTheOutboxAndTheTerminal() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("sale-1")));
    // Zoom and locale are stored only so that the wipe has something to remove; neither may be
    // among the keys kept below.
    SettingsStore::instance().set(keys::zoom, 1.1);
    SettingsStore::instance().set(keys::locale, QStringLiteral("fr"));
    Navigator::RouteTable routes;
    // Logging out goes to the sign-in route, so the table needs an entry for it; a placeholder
    // without a back arrow is enough.
    routes[routes::signIn] = [] { return new PlaceholderPage(QStringLiteral("sign_in"), PlaceholderPage::Back::None); };
    auto* home = new HomeScreen(services(), QString(), QStringLiteral("owner"));
    Navigator navigator(home, routes);
    // The key is global and the navigator local, so it is detached again at the end, before the
    // navigator is destroyed.
    navigatorKey.attach(&navigator);
    navigator.show();
    // The overview's figures have come, so nothing writes to the settings after the wipe.
    auto* dashboard = qobject_cast<DashboardScreen*>(home->currentPage());
    QVERIFY(dashboard);
    QTRY_VERIFY(dashboard->overview()->outcome());

    home->showLogoutDialog();
    auto* wipe = findVisible<QPushButton>(QStringLiteral("wipeSessionLogout"));
    QVERIFY(wipe);
    wipe->click();

    QTRY_VERIFY(qobject_cast<PlaceholderPage*>(navigator.top()));
    // Depth 1 means that sign-in replaced the shell; had it been laid on top, the depth would be
    // 2.
    QCOMPARE(navigator.depth(), 1);
    QStringList kept = SettingsStore::instance().keys();
    // The list is compared in order, so the names expected below must stand in sorted order too.
    kept.sort();
    // The outbox is rows of the database, which the wipe leaves alone.
    QCOMPARE(kept, (QStringList{keys::deviceId.name(), keys::previousInstallImported.name()}));
    QCOMPARE(ShopFixture::outbox().size(), std::size_t{1});
    // The key surviving is not enough: the terminal must keep the same value.
    QCOMPARE(ShopFixture::stored(keys::deviceId.name()), QString::fromLatin1(ShopFixture::kTerminal));
    navigatorKey.attach(nullptr);
  }

  void shouldDoNothingWhenTheLogoutIsCancelled() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.show();
    home.showLogoutDialog();
    auto* dialog = findVisible<QDialog>(QStringLiteral("logoutDialog"));
    QVERIFY(dialog);
    dialog->reject();
    // Gives a wipe started by mistake time to run before the stored account is read.
    QTest::qWait(20);
    QCOMPARE(ShopFixture::stored(keys::accountType.name()), QStringLiteral("owner"));
  }

  // The mark under the shop's name follows what the pages' requests met.
  void shouldMarkTheWorkspaceByWhatTheLatestRequestsMet() {
    signInAs(QStringLiteral("owner"), std::nullopt);
    // Declared before the shell, which holds a pointer to it, so that it is destroyed after the
    // shell.
    BackendLink link(*fixture_.api);
    HomeServices withLink = services();
    withLink.link = &link;
    // Stopped before the shell is built, so that the dashboard's first reads already fail. The
    // optional lets the test end the stop midway with reset().
    std::optional<StoppedBackend> stopped(std::in_place, fixture_.backend);
    HomeScreen home(withLink, QString(), QStringLiteral("owner"));
    home.resize(1280, 860);
    home.show();
    // The dashboard's own reads find the backend stopped.
    QTRY_COMPARE(linkMark(home), QStringLiteral("Workspace offline"));
    QCOMPARE(linkDot(home), QStringLiteral("offline"));
    QTest::qWait(80);
    QVERIFY(!saveScreenshot(&home, QStringLiteral("home_workspace_offline")).isEmpty());

    stopped.reset();
    fixture_.backend.inject({{"path", "/api/sales"}, {"status", 503}});
    // The reply itself does not matter, only that the link has seen a 503: a backend that answers
    // with an error is marked differently from one that cannot be reached.
    static_cast<void>(QCoro::waitFor(fixture_.api->get(QStringLiteral("/api/sales"))));
    QTRY_COMPARE(linkMark(home), QStringLiteral("Server not responding"));
    QCOMPARE(linkDot(home), QStringLiteral("failing"));

    // Another path, which the injected 503 does not cover, so this request succeeds and brings the
    // mark back to live.
    static_cast<void>(QCoro::waitFor(fixture_.api->get(QStringLiteral("/api/inventory/frames"))));
    QTRY_COMPARE(linkMark(home), QStringLiteral("Workspace live"));
    QCOMPARE(linkDot(home), QStringLiteral("live"));
  }

  void shouldShowTheSidebarWholeAtTheZoom_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("level");
    QTest::addColumn<bool>("collapsed");
    // Two languages, two levels and two sidebar states give eight rows, with names such as
    // en_75_collapsed or ar_125_expanded.
    for (const char* language : {"en", "ar"}) {
      for (const double level : {0.75, 1.25}) {
        for (const bool collapsed : {false, true}) {
          QTest::addRow("%s_%d_%s", language, static_cast<int>(level * 100), collapsed ? "collapsed" : "expanded")
              << QString::fromLatin1(language) << level << collapsed;
        }
      }
    }
  }
  void shouldShowTheSidebarWholeAtTheZoom() {
    QFETCH(QString, language);
    QFETCH(double, level);
    QFETCH(bool, collapsed);
    QVERIFY(Localizer::instance().load(language));
    // A level of 0.75 is the look's zoom 1.0, so the rows run at 0.75 / 0.75 = 1.0 and 1.25 /
    // 0.75, about 1.67.
    Look::setZoom(level / 0.75);
    signInAs(QStringLiteral("owner"), std::nullopt);
    SettingsStore::instance().set(keys::shopNameTwin, QStringLiteral("Lumen Optics Harbour Road"));
    HomeScreen home(services(), QString(), QStringLiteral("owner"));
    home.resize(1280, 860);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    if (collapsed) {
      clickToggle(home);
    }
    AppSidebar* sidebar = home.sidebar();
    // Scaled for the current zoom, so the same constants hold for both levels.
    const int expected =
        ui::scaledPixels(sidebar, collapsed ? AppSidebar::kCollapsedWidth : AppSidebar::kExpandedWidth);
    QTRY_COMPARE(sidebar->width(), expected);
    auto* dashboard = qobject_cast<DashboardScreen*>(home.currentPage());
    QVERIFY(dashboard);
    // The picture is taken only once the overview has its outcome, so that it does not catch the
    // dashboard still loading.
    QTRY_VERIFY(dashboard->overview()->outcome());
    QTest::qWait(80);
    // The sidebar stands at the leading edge: on the right in Arabic.
    const QPoint corner = sidebar->mapTo(&home, QPoint(0, 0));
    // Holds both ways: x must be 0 in English and must not be 0 in Arabic.
    QCOMPARE(corner.x() == 0, language == QLatin1String("en"));
    for (SidebarTile* tile : sidebar->tiles()) {
      QVERIFY(tile->width() <= sidebar->width());
    }
    QVERIFY(!saveScreenshot(&home, QStringLiteral("home_%1_%2_%3")
                                       .arg(language)
                                       .arg(static_cast<int>(level * 100))
                                       .arg(collapsed ? QStringLiteral("collapsed") : QStringLiteral("expanded")))
                 .isEmpty());
  }

 private:
  // Each call gives a new bundle around the same fixture services, link recorder and frame
  // counter. It sets no backend link; a test that needs one adds it to its copy. The hook captures
  // this object and counts each call.
  HomeServices services() {
    HomeHooks hooks{[this](QWidget*) { ++firstFrames_; }};
    return HomeServices{*fixture_.api,         *fixture_.auth, *fixture_.session, *fixture_.currency,
                        *fixture_.credentials, &links_,        hooks};
  }

  // Returns a list instead of one position, so that no highlight (an empty list) and a double one
  // (such as 5 and 8) both fail a comparison with a single entry.
  static QList<int> selectedTiles(const HomeScreen& home) {
    QList<int> selected;
    const std::vector<SidebarTile*>& tiles = home.sidebar()->tiles();
    for (std::size_t position = 0; position < tiles.size(); ++position) {
      if (tiles[position]->isSelected()) {
        selected.append(static_cast<int>(position));
      }
    }
    return selected;
  }

  // The sidebar's current column: a replaced one lingers, hidden, until it is deleted.
  static const QLabel* shownLabel(const HomeScreen& home, const std::function<bool(const QLabel*)>& wanted) {
    for (const QLabel* label : home.sidebar()->findChildren<QLabel*>()) {
      // Asks about visibility within the sidebar, which also holds when the window itself is not
      // shown.
      if (label->isVisibleTo(home.sidebar()) && wanted(label)) {
        return label;
      }
    }
    return nullptr;
  }
  static QString linkMark(const HomeScreen& home) {
    const QLabel* mark = shownLabel(home, [](const QLabel* label) {
      return label->objectName() == QLatin1String("sidebarLinkMark");
    });
    // Empty when no mark is shown, so the polling checks can call it while the column is being
    // replaced.
    return mark ? mark->text() : QString();
  }
  // Finds the dot by its kind property and reads the state from its link property: offline,
  // failing or live.
  static QString linkDot(const HomeScreen& home) {
    const QLabel* dot = shownLabel(home, [](const QLabel* label) {
      return label->property("kind").toString() == QLatin1String("statusDot");
    });
    return dot ? dot->property("link").toString() : QString();
  }

  static void clickToggle(HomeScreen& home) {
    // Looked up anew on each call, since the column that holds the button is rebuilt when the
    // sidebar collapses or expands.
    auto* toggle = home.sidebar()->findChild<QPushButton*>(QStringLiteral("sidebarToggle"));
    QVERIFY(toggle);
    toggle->click();
    // Handles the events the click has posted before the caller looks at the sidebar.
    QCoreApplication::processEvents();
  }

  // Searches every widget of the application, dialogs included, and passes over hidden ones of the
  // same name. The first visible match decides: if it is not a T, the result is null. The shell
  // must be shown before its dialog is looked for.
  template <class T>
  static T* findVisible(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (widget->objectName() == name && widget->isVisible()) {
        return qobject_cast<T*>(widget);
      }
    }
    return nullptr;
  }

  // Owned by the test's entry function, where it is built before this object and destroyed after
  // it.
  ShopFixture& fixture_;
  LinkRecorder links_;
  int firstFrames_ = 0;
};

// The order of the locals matters: the folders are in place before the application and the fixture
// start, and destruction in reverse order removes them last. The application must exist before any
// widget is made.
ZZ_TEST_ENTRY(home_screen_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  HomeScreenTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "home_screen_test.moc"
