#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "composition_root.h"
#include "core/navigator.h"
#include "core/routes.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/home/home_menu.h"
#include "screens/home/home_screen.h"
#include "screens/repairing/pages/add_repairing_customer_screen.h"
#include "screens/repairing/pages/recent_entries_box.h"
#include "screens/repairing/pages/repairing_stats_panel.h"
#include "screenshot.h"
#include "../scroll_areas_at_rest.h"
#include "shop_fixture.h"
#include "test_entries.h"

namespace {

// The size the program's window opens at.
constexpr QSize kWindowSize{1280, 720};
const QString kOwnerEmail = QStringLiteral("owner@demo-optics.test");
const QString kOwnerPassword = QStringLiteral("demo-owner-pass");
constexpr int kDashboard = 0;
constexpr int kRepairs = 3;
constexpr int kCalculators = 9;
// Long enough for the page to be replaced while its requests wait, short of the client's
// own limit on a live request.
constexpr int kHoldMs = 1000;

// A request as the backend logged it: what a hold is set on.
struct Asked {
  std::string method;
  std::string path;
  bool operator==(const Asked&) const = default;
};

}  // namespace

// Every page of the home shell's sidebar opened as the run command's demo owner and
// staff sign in to it (the backend seeded with its demo shop, the window at the
// program's size): each page builds, takes its answers and comes to rest, and the
// repairs page with the demo shop's figures is photographed in English and Arabic.
class HomePagesTest : public QObject {
  Q_OBJECT

 public:
  explicit HomePagesTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  void init() {
    fixture_.reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    navigator_.reset();
    root_.reset();
  }

  void shouldOpenEverySidebarPageWithTheDemoShop_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::newRow("owner") << kOwnerEmail << kOwnerPassword;
    QTest::newRow("staff") << QString::fromLatin1(ShopFixture::kStaffEmail)
                           << QString::fromLatin1(ShopFixture::kStaffPassword);
  }

  void shouldOpenEverySidebarPageWithTheDemoShop() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    HomeScreen* home = signInToHome(email, password);
    QVERIFY(home);
    QVERIFY(home->menu().size() > 1);
    for (int position = 0; position < static_cast<int>(home->menu().size()); ++position) {
      const int id = home->menu()[static_cast<std::size_t>(position)].id;
      home->onMenuTapped(position);
      QTRY_VERIFY(home->currentPage() != nullptr && home->selectedPosition() == position);
      QWidget* page = home->currentPage();
      settle();
      QCOMPARE(home->currentPage(), page);
      QVERIFY2(page->isVisible(), qPrintable(QStringLiteral("page %1").arg(id)));
      const QStringList faults = scrollAreasNotAtRest(page);
      QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(id) + faults.join(u"; ")));
      QVERIFY(!saveScreenshot(navigator_.get(),
                              QStringLiteral("home_page_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(id))
                   .isEmpty());
    }
  }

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
    const std::pair<int, bool> ownerPages[] = {{0, true}, {1, true},  {2, true},  {3, true},  {4, false},
                                               {5, false}, {6, true},  {7, false}, {8, false}, {9, false}};
    for (const auto& [id, asks] : ownerPages) {
      QTest::addRow("owner page %d", id) << kOwnerEmail << kOwnerPassword << id << asks;
    }
    const std::pair<int, bool> staffPages[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {9, false}};
    for (const auto& [id, asks] : staffPages) {
      QTest::addRow("staff page %d", id) << staffEmail << staffPassword << id << asks;
    }
  }

  void shouldShowTheNextPageWhenAPageGoesBeforeItsAnswers() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, id);
    QFETCH(bool, asks);
    HomeScreen* home = signInToHome(email, password);
    QVERIFY(home);
    settle();
    const int position = HomeMenu::positionOf(home->menu(), id);
    const int next = HomeMenu::positionOf(home->menu(), id == kCalculators ? kDashboard : kCalculators);
    QVERIFY(position >= 0 && next >= 0);
    if (home->selectedPosition() == position) {
      QVERIFY(switchTo(home, next));
      settle();
    }

    // What the page asks for when it opens, learnt by opening it once and leaving it.
    std::size_t before = fixture_.receivedRequests().size();
    QVERIFY(switchTo(home, position));
    settle();
    const std::vector<Asked> asked = askedSince(before);
    QCOMPARE(!asked.empty(), asks);
    QVERIFY(switchTo(home, next));
    settle();

    before = fixture_.receivedRequests().size();
    for (const Asked& request : asked) {
      fixture_.backend.inject(
          {{"method", request.method}, {"path", request.path}, {"delay_ms", kHoldMs}, {"times", 1}});
    }
    QVERIFY(switchTo(home, position));
    const QPointer<QWidget> page = home->currentPage();
    if (asks) {
      // Held: the page is replaced while its request waits.
      QTRY_VERIFY(std::ranges::any_of(askedSince(before), [&](const Asked& request) {
        return std::ranges::find(asked, request) != asked.end();
      }));
    }
    home->onMenuTapped(next);
    QTRY_VERIFY(page.isNull());
    QTest::qWait(kHoldMs);
    settle();
    QCOMPARE(home->selectedPosition(), next);
    QVERIFY(home->currentPage() != nullptr);
    QVERIFY(home->currentPage()->isVisible());
  }

  // The repairs page as the demo shop's staff opens it with jobs taken today: the
  // figures and the latest jobs beside the form.
  void shouldShowTheRepairsPageWholeWithTheDemoFigures_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
  }

  void shouldShowTheRepairsPageWholeWithTheDemoFigures() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    takeJobsToday();
    HomeScreen* home = signInToHome(QString::fromLatin1(ShopFixture::kStaffEmail),
                                    QString::fromLatin1(ShopFixture::kStaffPassword));
    QVERIFY(home);
    home->navigateTo(kRepairs);
    QTRY_VERIFY(qobject_cast<AddRepairingCustomerScreen*>(home->currentPage()));
    const auto* page = qobject_cast<AddRepairingCustomerScreen*>(home->currentPage());
    QTRY_VERIFY(!page->panel()->isLoading());
    settle();
    QVERIFY(page->panel()->recentEntries()->entries().size() > 0);
    QCOMPARE(scrollAreasNotAtRest(page), QStringList());
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("home_repairs_demo_") + language).isEmpty());
  }

 private:
  // The home screen as the program opens it once the sign-in succeeds, shown at the
  // program's window size; null when the sign-in fails.
  HomeScreen* signInToHome(const QString& email, const QString& password) {
    root_ = std::make_unique<CompositionRoot>(
        *fixture_.api, CompositionRoot::Plugins{fixture_.auth, fixture_.firestore, nullptr, fixture_.sharedNetwork()});
    const std::unique_ptr<SignInFlow> flow = root_->auth().makeSignInFlow();
    QCoro::Task<SignInOutcome> signingIn = flow->signIn(email, password);
    const SignInOutcome outcome = QCoro::waitFor(std::move(signingIn));
    if (!outcome.profile) {
      return nullptr;
    }
    navigator_ = std::make_unique<Navigator>(new QWidget, root_->routes());
    navigator_->replaceNamed(routes::home);
    navigator_->resize(kWindowSize);
    navigator_->show();
    if (!QTest::qWaitForWindowExposed(navigator_.get())) {
      return nullptr;
    }
    return qobject_cast<HomeScreen*>(navigator_->top());
  }

  // Taps the menu position and waits for its page, built anew after the switch's pause.
  static bool switchTo(HomeScreen* home, int position) {
    home->onMenuTapped(position);
    return QTest::qWaitFor([&] { return home->currentPage() != nullptr && home->selectedPosition() == position; });
  }

  // The requests the backend received after the first `count`, each once, in the order
  // they first came.
  std::vector<Asked> askedSince(std::size_t count) {
    const nlohmann::ordered_json requests = fixture_.receivedRequests();
    std::vector<Asked> asked;
    for (std::size_t i = count; i < requests.size(); ++i) {
      const Asked request{requests[i].at("method").get<std::string>(), requests[i].at("path").get<std::string>()};
      if (std::ranges::find(asked, request) == asked.end()) {
        asked.push_back(request);
      }
    }
    return asked;
  }

  // Jobs the demo shop took earlier today, as the repair form sends them: the demo's own
  // jobs are of other days, and the figures beside the form count today's.
  void takeJobsToday() {
    HttpTestClient client;
    const QByteArray token =
        fixture_.backend.createToken(QString::fromLatin1(ShopFixture::kDemoOwner),
                                     QString::fromLatin1(ShopFixture::kDemoShop), QStringLiteral("owner"))
            .toUtf8();
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const std::pair<const char*, const char*> jobs[] = {
        {"Tomas Weber", "Loose frame hinge"},
        {"Nadia Petrova", "New nose pads and an ultrasonic clean of both lenses before pickup"},
        {"Yusuf Demir", "Replace temple arm"}};
    for (const auto& [name, remarks] : jobs) {
      const nlohmann::ordered_json job{{"user_id", ShopFixture::kDemoShop}, {"name", name},
                                       {"whatsapp_number", "+15550103"},   {"remarks", remarks},
                                       {"total_amount", "25"},             {"advance_amount", "10"},
                                       {"balance", "15"},                  {"date", today},
                                       {"due_date", today}};
      const HttpReply reply = client.send("POST", fixture_.backend.url(QStringLiteral("/api/repairing")),
                                          QByteArray::fromStdString(job.dump()),
                                          {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}});
      QCOMPARE(reply.status, 201);
    }
  }

  // Until the backend has had no new request for a moment: the page's loads answered
  // and laid out.
  void settle() {
    constexpr int kQuietMs = 300;
    constexpr int kMostRounds = 40;
    std::size_t before = 0;
    std::size_t now = fixture_.receivedRequests().size();
    for (int round = 0; round < kMostRounds && (round == 0 || now != before); ++round) {
      QTest::qWait(kQuietMs);
      before = now;
      now = fixture_.receivedRequests().size();
    }
  }

  ShopFixture& fixture_;
  std::unique_ptr<CompositionRoot> root_;
  std::unique_ptr<Navigator> navigator_;
};

ZZ_TEST_ENTRY(home_pages_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  HomePagesTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "home_pages_test.moc"
