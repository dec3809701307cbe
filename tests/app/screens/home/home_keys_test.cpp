#include <QApplication>
#include <QImage>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "demo_home.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/home/app_sidebar.h"
#include "screens/home/home_screen.h"
#include "screens/home/sidebar_tile.h"
#include "screens/inventory/frames/frame_list_screen.h"
#include "screens/inventory/stock_management_screen.h"
#include "screenshot.h"
#include "shop_fixture.h"
#include "test_entries.h"

namespace {

constexpr int kStockControl = 5;
// More than the focus stops of any page with the sidebar beside it.
constexpr int kMostTabs = 400;

// A key as the platform hands it to the window: it goes to the widget with the focus.
void pressOn(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

// Tabs forward until `target` has the focus; false when a whole round of stops passes
// without it.
bool tabTo(QWidget* window, const QWidget* target) {
  for (int tab = 0; tab < kMostTabs && QApplication::focusWidget() != target; ++tab) {
    pressOn(window, Qt::Key_Tab);
  }
  return QApplication::focusWidget() == target;
}

}  // namespace

// The home shell as the run command's demo owner uses it with the keyboard alone: Tab
// walks the sidebar's tiles in their order, the focused tile looks focused, and Return
// opens its page; on the stock control page Tab reaches the way to the frames and Return
// opens them. Photographed in English and Arabic.
class HomeKeysTest : public QObject {
  Q_OBJECT

 public:
  explicit HomeKeysTest(ShopFixture& fixture) : home_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  void init() { home_.fixture().reset(); }

  void cleanup() {
    home_.close();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldOpenEverySidebarPageByKeyboard_data() { languages(); }

  void shouldOpenEverySidebarPageByKeyboard() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    HomeScreen* home = signIn();
    QVERIFY(home);
    QWidget* window = home_.window();
    const std::vector<SidebarTile*>& tiles = home->sidebar()->tiles();
    QCOMPARE(tiles.size(), home->menu().size());
    QWidget* toggle = home->sidebar()->findChild<QWidget*>(QStringLiteral("sidebarToggle"));
    QVERIFY(tabTo(window, toggle));
    const QWidget* before = toggle;
    for (std::size_t position = 0; position < tiles.size(); ++position) {
      SidebarTile* tile = tiles[position];
      const QImage unfocused = tile->grab().toImage();
      if (QApplication::focusWidget() == before) {
        // After the brand's toggle the first tile, after a tile the one below it.
        pressOn(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tile);
      } else {
        // The page opened last took the focus to its first field.
        QVERIFY(tabTo(window, tile));
      }
      QVERIFY2(tile->grab().toImage() != unfocused, qPrintable(QStringLiteral("tile %1").arg(position)));
      if (position == 3) {
        QVERIFY(!saveScreenshot(window, QStringLiteral("home_keys_tile_") + language).isEmpty());
      }
      pressOn(window, Qt::Key_Return);
      QVERIFY(QTest::qWaitFor(
          [&] { return home->selectedPosition() == static_cast<int>(position) && home->currentPage() != nullptr; },
          DemoHome::kPageBuiltMs));
      home_.settle();
      QCOMPARE(home->sidebar()->tiles(), tiles);
      // The focus stays on the tile, or goes to the page's first field: it is never lost.
      const QWidget* focus = QApplication::focusWidget();
      QVERIFY2(focus == tile || (focus != nullptr && home->currentPage()->isAncestorOf(focus)),
               qPrintable(QStringLiteral("page %1").arg(position)));
      before = tile;
    }
  }

  void shouldOpenTheFramesFromTheStockHubByKeyboard_data() { languages(); }

  void shouldOpenTheFramesFromTheStockHubByKeyboard() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    HomeScreen* home = signIn();
    QVERIFY(home);
    QWidget* window = home_.window();
    const int position = HomeMenu::positionOf(home->menu(), kStockControl);
    QVERIFY(position >= 0);
    QVERIFY(tabTo(window, home->sidebar()->tiles()[static_cast<std::size_t>(position)]));
    pressOn(window, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return qobject_cast<StockManagementScreen*>(home->currentPage()); },
                            DemoHome::kPageBuiltMs));
    home_.settle();
    auto* framesView = home->currentPage()->findChild<QWidget*>(QStringLiteral("framesView"));
    QVERIFY(framesView);
    QVERIFY(tabTo(window, framesView));
    QVERIFY(!saveScreenshot(window, QStringLiteral("home_keys_stock_") + language).isEmpty());
    pressOn(window, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return qobject_cast<FrameListScreen*>(home_.window()->top()); },
                            DemoHome::kPageBuiltMs));
  }

 private:
  static void languages() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
  }

  HomeScreen* signIn() {
    HomeScreen* home = home_.signIn(DemoHome::kOwnerEmail, DemoHome::kOwnerPassword);
    if (home == nullptr || !QTest::qWaitForWindowActive(home_.window())) {
      return nullptr;
    }
    return QTest::qWaitFor([home] { return home->currentPage() != nullptr; }, DemoHome::kPageBuiltMs) ? home
                                                                                                       : nullptr;
  }

  DemoHome home_;
};

ZZ_TEST_ENTRY(home_keys_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  HomeKeysTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "home_keys_test.moc"
