/*
 * Runs the dashboard screen and its totals loader against a test backend held by a shared
 * ShopFixture. Before each test the fixture is reset and signed in, so a test first prepares
 * settings, outbox entries or backend rules, then builds the screen, and then waits for its
 * asynchronous work with QTRY macros or QCoro::waitFor. Figures flow from posted sales and orders
 * through DashboardTotals into cards and charts. Queued entries flow from the outbox through the
 * header's badge into floating messages and the list of refused records. Zoom and language are
 * shared by the whole process and are put back after each test.
 */
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/dashboard/business_overview.h"
#include "screens/dashboard/cash_flow_ring_chart.h"
#include "screens/dashboard/dashboard_header.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/dashboard_stats_row.h"
#include "screens/dashboard/refused_records_list.h"
#include "screens/dashboard/revenue_line_chart.h"
#include "screens/dashboard/sync_badge.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "services/outbox/offline_queue.h"
#include "shop_fixture.h"
#include "stopped_backend.h"
#include "ui/fit_label.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "utils/shell_zoom.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = TotalsOutcome::Kind;

// In place of an injected rule: the backend stopped while the dashboard loads.
const Json kStopped{{"stopped", true}};

// Gives 10:00 on the given day of the current month, so the records count as this month's whenever
// the tests run. The day must exist in every month: the callers stay within 1 to 25, as a 30 would
// give an invalid date and an empty string in February.
QString today(int day) {
  const QDate date = QDate::currentDate();
  return QDate(date.year(), date.month(), day).toString(QStringLiteral("yyyy-MM-ddT10:00:00.000"));
}

// Searches the whole widget tree under the window, so a message is found whichever widget inside
// it is its parent. The messages on screen at the moment of the call are returned, which is why
// callers repeat it inside QTRY_VERIFY.
QStringList floatingTexts(QWidget* window) {
  QStringList texts;
  for (const FloatingMessage* message : window->findChildren<FloatingMessage*>()) {
    texts << message->text();
  }
  return texts;
}

}  // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to fill the
// rows, one run per row. The fixture is borrowed by reference and must outlive this object.
class DashboardBackendTest : public QObject {
  Q_OBJECT

 public:
  explicit DashboardBackendTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  void init() {
    fixture_.reset();
    fixture_.signIn();
  }
  // Runs after every test, also a failed one, so a row that stopped halfway in Arabic or at a
  // higher zoom does not change the texts and sizes the next test expects.
  void cleanup() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // The expected figures follow from recordAMonth. Revenue is 700 + 500 + 300 = 1500, and cash in
  // leaves out the card sale: 1200. Growth counts the three orders, while only the first still
  // owes, 180 - 50 = 130. Days 1 and 7 both fall in the first week, giving 1200, and day 25 falls
  // in the fourth, giving 300. The 999 sale of 2001 appears in none of them.
  void shouldReadTheShopsOwnTotals() {
    recordAMonth();
    const TotalsOutcome outcome = QCoro::waitFor(DashboardTotals::load(*fixture_.api));
    QCOMPARE(outcome.kind, Kind::Figures);
    const KpiRecord& record = outcome.record;
    QCOMPARE(record.monthlyRevenue, 1500.0);
    QCOMPARE(record.totalCashIn, 1200.0);
    QCOMPARE(record.storeExpenses, 250.0);
    QCOMPARE(record.customerGrowth, qint64{3});
    QCOMPARE(record.pendingAccounts, 130.0);
    QCOMPARE(record.debtorCount, qint64{1});
    QCOMPARE(record.weeklyRevenue[0], 1200.0);
    QCOMPARE(record.weeklyRevenue[3], 300.0);
  }

  // Without figures the dashboard says why, and never shows any made up.
  void shouldSayWhyThereAreNoFigures_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<bool>("shop");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // A default Json is null, which the test reads as "inject nothing": without a shop id the
    // outcome must be NoShop even though the backend is healthy.
    const Json none;
    QTest::newRow("no shop") << none << false << int(Kind::NoShop) << "dash_no_shop";
    QTest::newRow("not found") << Json{{"status", 404}} << true << int(Kind::NoData) << "dash_no_data";
    QTest::newRow("no content") << Json{{"status", 204}} << true << int(Kind::NoData) << "dash_no_data";
    // Successful answers can still hold no figures: a body that is not an object, or a figure sent
    // as text, counts as NoData and not as a server failure.
    QTest::newRow("a list") << Json{{"status", 200}, {"body", Json::array()}} << true << int(Kind::NoData)
                            << "dash_no_data";
    QTest::newRow("a figure as text") << Json{{"status", 200}, {"body", {{"monthlyRevenue", "148500"}}}} << true
                                      << int(Kind::NoData) << "dash_no_data";
    QTest::newRow("a server error, nothing kept") << Json{{"status", 500}} << true << int(Kind::ServerFailed)
                                                  << "server_failed";
    QTest::newRow("a connection broken off, nothing kept") << Json{{"drop", true}} << true
                                                           << int(Kind::ServerFailed) << "server_failed";
    // A stopped backend is Offline, whereas a server error or a connection dropped in the middle
    // of a request is ServerFailed. These rows hold only while no earlier figures are kept, since
    // a kept record would be shown instead.
    QTest::newRow("the backend stopped, nothing kept") << kStopped << true << int(Kind::Offline) << "dash_offline";
  }
  void shouldSayWhyThereAreNoFigures() {
    QFETCH(Json, rule);
    QFETCH(bool, shop);
    QFETCH(int, kind);
    QFETCH(QString, text);
    if (!shop) {
      SettingsStore::instance().remove(keys::shopId);
    }
    // Declared before the dashboard and therefore destroyed after it, so the backend stays stopped
    // for as long as the screen exists.
    std::optional<StoppedBackend> stopped;
    if (rule == kStopped) {
      stopped.emplace(fixture_.backend);
    } else if (!rule.is_null()) {
      // The rows give only the answer; the path is added here, so each rule hits the totals
      // request alone.
      rule["path"] = "/api/sales/totals";
      fixture_.backend.inject(rule);
    }
    DashboardScreen dashboard(services());
    dashboard.resize(1200, 900);
    dashboard.show();
    // The overview has no outcome until its load ends, so this wait must come before the outcome
    // is dereferenced below.
    QTRY_VERIFY(dashboard.overview()->outcome());
    QCOMPARE(int(dashboard.overview()->outcome()->kind), kind);
    auto* empty = dashboard.overview()->findChild<StockEmpty*>();
    QVERIFY(empty);
    QCOMPARE(empty->textLabel()->text(), Localizer::instance().text(text));
    QVERIFY(dashboard.findChildren<StockKpiCard*>().isEmpty());
    QVERIFY(!dashboard.findChild<CashFlowRingChart*>());
  }

  // The first load leaves a copy of the figures behind, and the second, whose connection is
  // dropped, must answer with that copy. The same drop without an earlier load gives ServerFailed,
  // as the rows above show, so the first call is what makes this test meaningful.
  void shouldShowTheLastFiguresFetchedWhenOffline() {
    recordAMonth();
    QCOMPARE(QCoro::waitFor(DashboardTotals::load(*fixture_.api)).kind, Kind::Figures);
    fixture_.backend.inject({{"path", "/api/sales/totals"}, {"drop", true}});
    const TotalsOutcome cached = QCoro::waitFor(DashboardTotals::load(*fixture_.api));
    QCOMPARE(cached.kind, Kind::Figures);
    QCOMPARE(cached.record.monthlyRevenue, 1500.0);
  }

  void shouldShowTheFiguresInCardsAndCharts() {
    recordAMonth();
    DashboardScreen dashboard(services());
    dashboard.resize(1300, 1000);
    dashboard.show();
    QTRY_VERIFY(dashboard.findChild<DashboardStatsRow*>());
    const QList<StockKpiCard*> cards = dashboard.findChild<DashboardStatsRow*>()->cards();
    QCOMPARE(cards.size(), 4);
    // The leading space keeps the check free of the currency sign while still making sure the
    // amount starts there: 11,500.00 would not match.
    QVERIFY(cards[0]->valueLabel()->text().contains(QStringLiteral(" 1,500.00")));
    QCOMPARE(cards[1]->valueLabel()->text(), l10n::leftToRight(QStringLiteral("+3")));
    QVERIFY(cards[2]->badge());
    QVERIFY(!cards[3]->badge());
    QCOMPARE(dashboard.findChild<RevenueLineChart*>()->weeks()[0], 1200.0);
    const auto& shares = dashboard.findChild<CashFlowRingChart*>()->shares();
    // Cash in is 1200 of 1200 + 250, or 82.8 percent, shown as 83. The 17.2 percent of expenses is
    // split 40 to 60, giving 6.9 and 10.3, shown as 7 and 10.
    QCOMPARE((QList<int>{shares[0].percent, shares[1].percent, shares[2].percent}), (QList<int>{83, 7, 10}));
  }

  // The account type and permissions are set after init has signed in and before the screen is
  // built. The three actions left are the one that POS grants and the two that staff get without
  // any permission.
  void shouldHideTheOverviewFromStaff() {
    SettingsStore::instance().set(keys::accountType, QStringLiteral("staff"));
    SettingsStore::instance().set(keys::staffPermissions, QStringLiteral(R"({"POS":true})"));
    DashboardScreen dashboard(services());
    QVERIFY(!dashboard.overview());
    QCOMPARE(dashboard.quickActions().size(), std::size_t{3});
  }

  void shouldReplayTheOutboxAndSayWhatWasSent() {
    for (const char* id : {"sale-1", "sale-2", "sale-3"}) {
      ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QString::fromLatin1(id),
                                                 {{"amount", 10}, {"type", "product"}}));
    }
    QWidget window;
    auto* dashboard = new DashboardScreen(services(), &window);
    window.resize(1200, 900);
    window.show();
    // The badge counts the outbox entries already present when the screen is built, so they have
    // to be queued first.
    SyncBadge* badge = dashboard->header()->syncBadge();
    QCOMPARE(badge->count(), 3);
    QCOMPARE(badge->value(), QStringLiteral("3 Logs Save"));
    badge->click();
    // The replay is still under way when click returns. Its result can be seen only after the
    // event loop has run, hence the wait for the refresh that follows it.
    QVERIFY(badge->isReplaying());
    QTRY_COMPARE(dashboard->refreshCount(), 1);
    // The badge is asked of the header again instead of using the earlier pointer, so the check
    // also holds if the refresh has put a new badge in its place.
    QCOMPARE(dashboard->header()->syncBadge()->count(), 0);
    QCOMPARE(dashboard->header()->syncBadge()->value(), QStringLiteral("Cloud Synced"));
    QTRY_VERIFY(floatingTexts(&window).contains(QStringLiteral("✅ Successfully uploaded 3 pending records to cloud!")));
    QVERIFY(!floatingTexts(&window).join(QLatin1Char('\n')).contains(QStringLiteral("timed out")));
  }

  // Records refused by an earlier replay exist only on this PC: every replay says so again.
  void shouldTellOfEveryDeadLetterStillKept() {
    const Json refusedEarlier = fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("sale-0"));
    // Puts the entry straight among the refused records, as an earlier replay would have left it.
    // The replay below sends only sale-1 and must still report this one.
    QVERIFY(OfflineQueue::moveToDeadLetter(refusedEarlier, QStringLiteral("refused"), 422));
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("sale-1"),
                                               {{"amount", 10}, {"type", "product"}}));
    QWidget window;
    auto* dashboard = new DashboardScreen(services(), &window);
    window.show();

    dashboard->header()->syncBadge()->click();

    QTRY_VERIFY(floatingTexts(&window).contains(QStringLiteral("✅ Successfully uploaded 1 pending records to cloud!")));
    QVERIFY(floatingTexts(&window).contains(
        QStringLiteral("⚠️ 1 record(s) were rejected by the server and are kept on this PC. Please contact support "
                       "before reinstalling or clearing app data.")));
  }

  // After the one warning of a replay, the records refused for good stay in reach from
  // the header: each with what it was, its request and the server's reason.
  void shouldListTheRecordsRefusedForGood_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldListTheRecordsRefusedForGood() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/repairing"), QStringLiteral("repair-1")));
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/prescriptions"), QStringLiteral("order-1")));
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("sale-1"),
                                               {{"amount", 10}, {"type", "product"}}));
    // A 422 or a 400 refuses an entry for good and the replay goes on to the next, so the sale
    // queued last is still sent and two records end up refused.
    fixture_.backend.inject(
        {{"path", "/api/repairing"}, {"status", 422}, {"body", {{"success", false}, {"message", "Serial taken"}}}});
    fixture_.backend.inject({{"path", "/api/prescriptions"}, {"status", 400}, {"body", {{"success", false}}}});
    QWidget window;
    auto* dashboard = new DashboardScreen(services(), &window);
    window.resize(1200, 900);
    window.show();
    // The button exists only while there are refused records, so it must be missing before the
    // replay and is fetched after it.
    QVERIFY(!dashboard->header()->refusedRecordsButton());

    dashboard->header()->syncBadge()->click();
    QTRY_COMPARE(dashboard->refreshCount(), 1);
    KitButton* refused = dashboard->header()->refusedRecordsButton();
    QVERIFY(refused);
    QVERIFY(refused->text().contains(l10n::leftToRight(QStringLiteral("2"))));
    QVERIFY(!saveScreenshot(dashboard->header(), QStringLiteral("dashboard_refused_button_") + language).isEmpty());
    refused->click();

    auto* dialog = window.findChild<AppDialog*>(QStringLiteral("refusedRecordsDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* list = dialog->findChild<RefusedRecordsList*>();
    QVERIFY(list);
    QCOMPARE(list->records().size(), 2);
    const RefusedRecord& repair = list->records().at(0);
    QCOMPARE(repair.what, Localizer::instance().text(QStringLiteral("refused_kind_repair")));
    QCOMPARE(repair.request, QStringLiteral("POST /api/repairing"));
    // The reason joins the status and the server's message. The 400 answer below carries no
    // message, so only its status and separator are checked, and the actual text is printed if
    // that fails.
    QCOMPARE(list->reasonLabels().at(0)->text(), QStringLiteral("422 · Serial taken"));
    const RefusedRecord& order = list->records().at(1);
    QCOMPARE(order.what, Localizer::instance().text(QStringLiteral("refused_kind_order")));
    QVERIFY2(list->reasonLabels().at(1)->text().startsWith(QStringLiteral("400 · ")),
             qPrintable(list->reasonLabels().at(1)->text()));
    QVERIFY(!repair.when.isEmpty());
    QVERIFY(list->reasonLabels().at(0)->isVisible());
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("dashboard_refused_records_") + language).isEmpty());
  }

  // A 503 pauses the replay instead of refusing the record: the entry stays in the outbox, so the
  // badge still counts one afterwards.
  void shouldSayTheReplayPausedWithTheServersStatus() {
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("sale-1")));
    fixture_.backend.inject({{"path", "/api/sales"}, {"status", 503}});
    QWidget window;
    auto* dashboard = new DashboardScreen(services(), &window);
    window.show();
    dashboard->header()->syncBadge()->click();
    QTRY_VERIFY(floatingTexts(&window).contains(
        QStringLiteral("⏸️ Sync paused: the server answered 503. 1 record still waiting; try again later.")));
    QCOMPARE(dashboard->header()->syncBadge()->count(), 1);
  }

  void shouldShowTheDashboardWholeAtTheZoom_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("level");
    for (const char* language : {"en", "ar"}) {
      for (const double level : {0.75, 1.25}) {
        QTest::addRow("%s_%d", language, static_cast<int>(level * 100)) << QString::fromLatin1(language) << level;
      }
    }
  }
  void shouldShowTheDashboardWholeAtTheZoom() {
    QFETCH(QString, language);
    QFETCH(double, level);
    QVERIFY(Localizer::instance().load(language));
    // Level 0.75 is the base size and maps to a factor of 1, so 1.25 becomes about 1.67.
    Look::setZoom(level / 0.75);
    recordAMonth();
    SettingsStore::instance().set(keys::shopName, QStringLiteral("Lumen Optics"));
    SettingsStore::instance().set(keys::shopAddress, QStringLiteral("12 Harbour Road, Springfield"));
    ShopFixture::putInOutbox(fixture_.entryFor(QStringLiteral("/api/sales"), QStringLiteral("sale-9")));
    // As the home shell shows it, in 1280 by 860 less the sidebar.
    auto* dashboard = new DashboardScreen(services());
    ShellZoom window(dashboard);
    window.resize(1016, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cards exist only once the totals have arrived. Without this wait the loop below could
    // run over an empty list and check nothing.
    QTRY_VERIFY(dashboard->findChild<DashboardStatsRow*>());
    QTest::qWait(80);
    QVERIFY(!saveScreenshot(&window, QStringLiteral("dashboard_%1_%2").arg(language).arg(static_cast<int>(level * 100)))
                 .isEmpty());
    // Nothing sticks out past the page's side.
    for (const StockKpiCard* card : dashboard->findChildren<StockKpiCard*>()) {
      // Turns the card's right edge into the dashboard's own coordinates, so nested layouts do not
      // matter. The point is one past the last pixel, so a card ending exactly at the page's edge
      // still passes.
      const int right = card->mapTo(dashboard, QPoint(card->width(), 0)).x();
      QVERIFY2(card->width() > 0 && right <= dashboard->width(), qPrintable(QString::number(right)));
    }
  }

 private:
  // Reads the fixture's api and currency at each call, so every screen gets the objects the
  // fixture holds at that time.
  DashboardServices services() { return DashboardServices{*fixture_.api, *fixture_.currency}; }

  // Three sales (one by card) and an expense this month, and two orders, one still owed on.
  void recordAMonth() {
    // Each record checks one rule of the totals: the card sale counts as revenue but not as cash
    // in, the expense stays out of revenue, and the 2001 sale is outside the month. Changing an
    // amount or a day here changes the figures expected by several tests.
    const std::vector<Json> sales{
        {{"type", "product"}, {"amount", 700}, {"payment_method", "Cash"}, {"date", today(1).toStdString()}},
        {{"type", "product"}, {"amount", 500}, {"payment_method", "Cash"}, {"date", today(7).toStdString()}},
        {{"type", "product"}, {"amount", 300}, {"payment_method", "Card"}, {"date", today(25).toStdString()}},
        {{"type", "expense"}, {"amount", 250}, {"date", today(3).toStdString()}},
        {{"type", "product"}, {"amount", 999}, {"date", "2001-01-05T10:00:00.000"}},
    };
    for (const Json& sale : sales) {
      QVERIFY(QCoro::waitFor(fixture_.api->post(QStringLiteral("/api/sales"), sale)).ok());
    }
    // The first order leaves 130 owing. The second is paid in full, so it adds a customer but no
    // debtor.
    for (const Json& order : {Json{{"name", "Amira"}, {"total_amount", 180}, {"advance_amount", 50}},
                            Json{{"name", "Jonas"}, {"total_amount", 95}, {"advance_amount", 95}}}) {
      QVERIFY(QCoro::waitFor(fixture_.api->post(QStringLiteral("/api/prescriptions"), order)).ok());
    }
    // Completed from the register, which clears its balance: nothing is owed on it.
    const ApiResult owing = QCoro::waitFor(fixture_.api->post(
        QStringLiteral("/api/prescriptions"),
        Json{{"name", "Sami"}, {"total_amount", 200}, {"advance_amount", 50}, {"balance", 150}}));
    // Checked before value() is read for the id the server gave the order, which the update below
    // needs.
    QVERIFY(owing.ok());
    const QString id = QString::fromStdString(owing.value().body["data"]["_id"].get<std::string>());
    QVERIFY(QCoro::waitFor(fixture_.api->put(QStringLiteral("/api/prescriptions/") + id,
                                             Json{{"status", "completed"}, {"balance", 0}}))
                .ok());
  }

  ShopFixture& fixture_;
};

// The private folders are created first and so destroyed last, which covers the application and
// the fixture from start to end. The fixture in turn outlives the test that refers to it.
ZZ_TEST_ENTRY(dashboard_backend_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  DashboardBackendTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "dashboard_backend_test.moc"
