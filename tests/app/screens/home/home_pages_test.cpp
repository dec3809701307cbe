#include <utility>

#include <QApplication>
#include <QDate>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "demo_home.h"
#include "http_test_client.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/home/home_screen.h"
#include "screens/repairing/pages/add_repairing_customer_screen.h"
#include "screens/repairing/pages/recent_entries_box.h"
#include "screens/sales/sales_screen.h"
#include "screens/repairing/pages/repairing_stats_panel.h"
#include "screenshot.h"
#include "../scroll_areas_at_rest.h"
#include "shop_fixture.h"
#include "test_entries.h"

namespace {

constexpr int kRepairs = 3;
constexpr int kSales = 4;

// The sales page: the till counter for a staff member, the register for the owner.
void checkSalesPage(QWidget* page, bool staff) {
  auto* sales = qobject_cast<SalesScreen*>(page);
  QVERIFY(sales != nullptr);
  QCOMPARE(sales->staffView() != nullptr, staff);
  QCOMPARE(sales->registerView() != nullptr, !staff);
}

}  // namespace

// Every page of the home shell's sidebar opened as the run command's demo owner and
// staff sign in to it (the backend seeded with its demo shop, the window at the
// program's size): each page builds, takes its answers and comes to rest, and the
// repairs page with the demo shop's figures is photographed in English and Arabic.
class HomePagesTest : public QObject {
  Q_OBJECT

 public:
  explicit HomePagesTest(ShopFixture& fixture) : home_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  void init() {
    home_.fixture().reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() { home_.close(); }

  void shouldOpenEverySidebarPageWithTheDemoShop_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::newRow("owner") << DemoHome::kOwnerEmail << DemoHome::kOwnerPassword;
    QTest::newRow("staff") << QString::fromLatin1(ShopFixture::kStaffEmail)
                           << QString::fromLatin1(ShopFixture::kStaffPassword);
  }

  void shouldOpenEverySidebarPageWithTheDemoShop() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    HomeScreen* home = home_.signIn(email, password);
    QVERIFY(home);
    QVERIFY(home->menu().size() > 1);
    for (int position = 0; position < static_cast<int>(home->menu().size()); ++position) {
      const int id = home->menu()[static_cast<std::size_t>(position)].id;
      QVERIFY(DemoHome::switchTo(home, position));
      QWidget* page = home->currentPage();
      home_.settle();
      QCOMPARE(home->currentPage(), page);
      QVERIFY2(page->isVisible(), qPrintable(QStringLiteral("page %1").arg(id)));
      if (id == kSales) {
        checkSalesPage(page, QString::fromLatin1(QTest::currentDataTag()) == u"staff");
      }
      // A busy machine can paint a page between two passes of its layout: its scroll areas
      // come to rest once the layout has settled.
      QTRY_VERIFY2(scrollAreasNotAtRest(page).isEmpty(),
                   qPrintable(QStringLiteral("page %1: ").arg(id) + scrollAreasNotAtRest(page).join(u"; ")));
      QVERIFY(!saveScreenshot(home_.window(),
                              QStringLiteral("home_page_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(id))
                   .isEmpty());
    }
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
    HomeScreen* home = home_.signIn(QString::fromLatin1(ShopFixture::kStaffEmail),
                                    QString::fromLatin1(ShopFixture::kStaffPassword));
    QVERIFY(home);
    home->navigateTo(kRepairs);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AddRepairingCustomerScreen*>(home->currentPage()), DemoHome::kPageBuiltMs);
    const auto* page = qobject_cast<AddRepairingCustomerScreen*>(home->currentPage());
    QTRY_VERIFY(!page->panel()->isLoading());
    home_.settle();
    QVERIFY(page->panel()->recentEntries()->entries().size() > 0);
    QTRY_COMPARE(scrollAreasNotAtRest(page), QStringList());
    QVERIFY(!saveScreenshot(home_.window(), QStringLiteral("home_repairs_demo_") + language).isEmpty());
  }

 private:
  // Jobs the demo shop took earlier today, as the repair form sends them: the demo's own
  // jobs are of other days, and the figures beside the form count today's.
  void takeJobsToday() {
    HttpTestClient client;
    const QByteArray token =
        home_.fixture().backend.createToken(QString::fromLatin1(ShopFixture::kDemoOwner),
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
      const HttpReply reply = client.send("POST", home_.fixture().backend.url(QStringLiteral("/api/repairing")),
                                          QByteArray::fromStdString(job.dump()),
                                          {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}});
      QCOMPARE(reply.status, 201);
    }
  }

  DemoHome home_;
};

ZZ_TEST_ENTRY(home_pages_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  HomePagesTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "home_pages_test.moc"
