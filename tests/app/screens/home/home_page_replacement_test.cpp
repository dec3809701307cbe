#include <algorithm>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "build_paths.h"
#include "demo_home.h"
#include "application_look.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "row_share.h"
#include "screens/home/home_menu.h"
#include "screens/home/home_screen.h"
#include "shop_fixture.h"
#include "test_entries.h"

namespace {

constexpr int kDashboard = 0;
constexpr int kCalculatorsPage = 9;
// Long enough for the page to be replaced while its requests wait, short of the client's
// own limit on a live request.
constexpr int kHoldMs = 1000;

}  // namespace

// The home shell's sidebar pages, each replaced by another while the backend holds what it
// asked for when it opened (the demo shop, as the run command starts it).
class HomePageReplacementTest : public QObject {
  Q_OBJECT

 public:
  explicit HomePageReplacementTest(ShopFixture& fixture) : home_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  void init() {
    home_.fixture().reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() { home_.close(); }

  // Every page of the sidebar replaced by another while the backend still holds what it
  // asked for when it opened: the answers come to a page that is gone, and the shell
  // shows the new page. (The home shell builds a page anew on each switch.)
  void shouldShowTheNextPageWhenAPageGoesBeforeItsAnswers_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("id");
    // Whether the page asks the backend for anything when it opens.
    QTest::addColumn<bool>("asks");
    const QString staffEmail = QString::fromLatin1(ShopFixture::kStaffEmail);
    const QString staffPassword = QString::fromLatin1(ShopFixture::kStaffPassword);
    const std::pair<int, bool> ownerPages[] = {{0, true}, {1, true},  {2, true},  {3, true},  {4, true},
                                               {5, true},  {6, true},  {7, true},  {8, true},  {9, false}};
    RowShare share;
    for (const auto& [id, asks] : ownerPages) {
      if (share.takesNext()) {
        QTest::addRow("owner page %d", id) << DemoHome::kOwnerEmail << DemoHome::kOwnerPassword << id << asks;
      }
    }
    const std::pair<int, bool> staffPages[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {9, false}};
    for (const auto& [id, asks] : staffPages) {
      if (share.takesNext()) {
        QTest::addRow("staff page %d", id) << staffEmail << staffPassword << id << asks;
      }
    }
  }

  void shouldShowTheNextPageWhenAPageGoesBeforeItsAnswers() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, id);
    QFETCH(bool, asks);
    HomeScreen* home = home_.signIn(email, password);
    QVERIFY(home);
    home_.settle();
    const int position = HomeMenu::positionOf(home->menu(), id);
    const int next = HomeMenu::positionOf(home->menu(), id == kCalculatorsPage ? kDashboard : kCalculatorsPage);
    QVERIFY(position >= 0 && next >= 0);
    if (home->selectedPosition() == position) {
      QVERIFY(DemoHome::switchTo(home, next));
      home_.settle();
    }

    // What the page asks for when it opens, learnt by opening it once and leaving it.
    std::size_t before = home_.fixture().receivedRequests().size();
    QVERIFY(DemoHome::switchTo(home, position));
    // A busy machine may send the first request later than a quiet moment lasts.
    if (asks) {
      QTRY_VERIFY_WITH_TIMEOUT(!home_.askedSince(before).empty(), DemoHome::kPageBuiltMs);
    }
    home_.settle();
    const std::vector<DemoHome::Asked> asked = home_.askedSince(before);
    QCOMPARE(!asked.empty(), asks);
    QVERIFY(DemoHome::switchTo(home, next));
    home_.settle();

    before = home_.fixture().receivedRequests().size();
    for (const DemoHome::Asked& request : asked) {
      home_.fixture().backend.inject(
          {{"method", request.method}, {"path", request.path}, {"delay_ms", kHoldMs}, {"times", 1}});
    }
    QVERIFY(DemoHome::switchTo(home, position));
    const QPointer<QWidget> page = home->currentPage();
    if (asks) {
      // Held: the page is replaced while its request waits.
      QTRY_VERIFY_WITH_TIMEOUT(std::ranges::any_of(home_.askedSince(before),
                                                   [&](const DemoHome::Asked& request) {
                                                     return std::ranges::find(asked, request) != asked.end();
                                                   }),
                               DemoHome::kPageBuiltMs);
    }
    home->onMenuTapped(next);
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), DemoHome::kPageBuiltMs);
    QTest::qWait(kHoldMs);
    home_.settle();
    QCOMPARE(home->selectedPosition(), next);
    QVERIFY(home->currentPage() != nullptr);
    QVERIFY(home->currentPage()->isVisible());
  }

 private:
  DemoHome home_;
};

ZZ_TEST_ENTRY(home_page_replacement_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  HomePageReplacementTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "home_page_replacement_test.moc"
