// The stock control hub against the local backend (its snapshot's answers injected): what
// it shows of a full, a basic and a failed snapshot, that a late answer never replaces a
// newer one, and that each page it opens leads to one reload when it closes; with its
// screenshots in English and Arabic.

#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include "screens/vendors/vendor_list_screen.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "application_look.h"
#include "build_paths.h"
#include "core/navigator.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/inventory/stock_hub/stock_action_tile.h"
#include "screens/inventory/stock_hub/stock_hub_model.h"
#include "screens/inventory/stock_hub/stock_panel_pair.h"
#include "screens/inventory/stock_management_screen.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_share_bar.h"
#include "screenshot.h"
#include "signed_in_owner.h"
#include "top_level_windows.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"
#include "ui/pill.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

namespace stock_hub_test {

using Json = nlohmann::ordered_json;

// The snapshot is asked for at the first path; a 404 there makes the model turn to the second, the
// answer of an older backend. Tests of the basic and the failed state therefore prepare both.
const QString kInsights = QStringLiteral("/api/inventory/stock-insights");
const QString kAudit = QStringLiteral("/api/inventory/financial-audit");

// Only category, name and quantity vary. The limits and prices are fixed and do not follow the
// quantity, so a test should not draw conclusions from the capital of an item.
Json item(const char* category, const char* name, double qty) {
  return {{"category", category}, {"name", name}, {"qty", qty}, {"min_level", 5}, {"cost", 40}, {"price", 90},
          {"capital", 400}};
}

// A snapshot of every part: seven low items under a count of 9, a slow mover never sold.
Json fullReply(double profit = 5200, int costAbovePrice = 1) {
  // The two parameters drive the loss warning and nothing else in the figures depends on them. The
  // low items alternate by index: four frames and three lenses.
  Json low = Json::array();
  for (int index = 1; index <= 7; ++index) {
    // The temporary string lives until the end of this statement, by which time item() has copied
    // the text into the JSON.
    low.push_back(item(index % 2 ? "frames" : "lenses", ("Low item " + std::to_string(index)).c_str(), 1));
  }
  // The totals agree with the four categories and should be kept so: units 700 + 600 + 120 + 30 =
  // 1450, cost 150000 + 75000 + 20000 + 5000 = 250000, and profit 610000 - 250000 = 360000, a
  // margin of 59 percent.
  return {{"generated_at", "2025-03-07T09:30:00"},
          {"valuation",
           {{"totals", {{"skus", 120}, {"units", 1450}, {"cost", 250000}, {"retail", 610000}, {"profit", 360000},
                        {"margin_pct", 59.0}, {"low_stock", 9}, {"out_of_stock", 2}}},
            {"categories",
             {{"frames", {{"skus", 60}, {"units", 700}, {"cost", 150000}, {"retail", 400000}, {"margin_pct", 62.5},
                          {"low_stock", 4}, {"out_of_stock", 1}}},
              {"lenses", {{"skus", 40}, {"units", 600}, {"cost", 75000}, {"retail", 150000}, {"margin_pct", 50.0},
                          {"low_stock", 5}}},
              {"contact_lenses", {{"skus", 15}, {"units", 120}, {"cost", 20000}, {"retail", 45000}}},
              {"products", {{"skus", 5}, {"units", 30}, {"cost", 5000}, {"retail", 15000}, {"out_of_stock", 1}}}}}}},
          {"alerts",
           {{"low_stock", {{"count", 9}, {"items", low}}},
            {"out_of_stock", {{"count", 2}, {"items", {item("frames", "Aviator Gold", 0), item("products", "Case", 0)}}}}}},
          {"slow_movers",
           {{"available", true}, {"days", 90}, {"capital", 1200}, {"count", 1},
            {"items", {item("contact_lenses", "Toric Monthly", 3)}}}},
          {"last_30_days",
           {{"totals", {{"units", 84}, {"value", 98000}, {"profit", profit}, {"cost_coverage_pct", 92.5},
                        {"pos_bills", 61}, {"rx_orders", 12}}},
            {"best_by_value", {{"name", "Ray-Ban RB2140"}, {"value", 18000}, {"units", 6}}},
            {"best_by_units", {{"name", "Lens cleaner"}, {"value", 2000}, {"units", 25}}}}},
          {"data_health",
           {{"missing_cost", {{"count", 3}, {"items", {item("frames", "Costless frame", 2), item("products", "Cord", 4)}}}},
            {"missing_price", {{"count", 0}, {"items", Json::array()}}},
            {"cost_above_price", {{"count", costAbovePrice}, {"items", Json::array()}}},
            {"negative_stock", {{"count", 1}, {"items", {item("lenses", "Minus lens", -2)}}}}}}};
}

// The older answer knows only a low-stock count, given for frames but not for lenses, and has no
// out-of-stock figure. The basic test relies on those gaps. The sums fit: 1500 + 1000 = 2500
// invested, 6100 - 2500 = 3600 profit.
const Json kAuditReply{{"totalInvestment", 2500},
                       {"projectedRevenue", 6100},
                       {"projectedProfit", 3600},
                       {"overallMarginPercentage", 59},
                       {"lowStockAlerts", 4},
                       {"framesStats", {{"totalTypesCount", 60}, {"totalPhysicalQty", 700}, {"totalInvestmentCost", 1500},
                                        {"lowStockCount", 4}}},
                       {"lensesStats", {{"totalTypesCount", 40}, {"totalPhysicalQty", 600}, {"totalInvestmentCost", 1000}}}};

// Builds a rule that answers one request and is then used up, so each expected load needs its own.
// Requests beyond the prepared ones get whatever the backend itself answers.
Json answer(const QString& path, int status, const Json& body = nullptr) {
  Json rule{{"path", path.toStdString()}, {"status", status}, {"times", 1}};
  // Without a body the key is left out altogether, rather than sent as null.
  if (!body.is_null()) {
    rule["body"] = body;
  }
  return rule;
}

// The texts of the labels inside `root`.
QStringList labelTexts(const QWidget* root) {
  QStringList texts;
  // The search goes through all levels and takes hidden labels as well, so text that is not on
  // screen is checked too.
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    texts << label->text();
  }
  return texts;
}

// Every label that shows a translation key instead of its text.
QStringList untranslatedKeys(const QWidget* root) {
  QStringList keys;
  for (const QString& text : labelTexts(root)) {
    // A text counts as a key when it has an underscore, no blank and no capitals, as "stk_low_n"
    // does. A key of a single word, such as "frames", would slip through.
    if (!text.isEmpty() && !text.contains(u' ') && text.contains(u'_') && text == text.toLower()) {
      keys << text;
    }
  }
  return keys;
}

}  // namespace stock_hub_test

// The owner and its backend last for the whole run, while each test gets its own hub inside
// navigator_. The usual order is to inject the answers, call openHub(), then look widgets up by
// object name.
class StockHubTest : public QObject {
  Q_OBJECT

  using Json = nlohmann::ordered_json;

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    owner_ = std::make_unique<SignedInOwner>();
  }

  void init() {
    owner_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    // The hub goes first, while the owner whose api it uses is still there and before the next
    // init() resets it.
    navigator_.reset();
    // Dialogs are windows of their own and may be left open when a check fails, so they are closed
    // separately.
    TopLevelWindows::closeAll();
  }

  void cleanupTestCase() { owner_.reset(); }

  void shouldShowEveryPartOfAFullSnapshot() {
    // Prepared before the hub opens, because opening it already sends the request.
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, stock_hub_test::fullReply()));

    StockManagementScreen* hub = openHub();

    // isVisibleTo asks whether the widget would show inside the hub, so the result does not depend
    // on the window itself being exposed.
    QVERIFY(!hub->findChild<QWidget*>("hubFailed")->isVisibleTo(hub));
    QVERIFY(!hub->findChild<QWidget*>("hubBasic")->isVisibleTo(hub));
    QVERIFY(hub->findChild<QWidget*>("hubAttentionGrid")->isVisibleTo(hub));
    QVERIFY(hub->findChild<QWidget*>("stockHubHealth")->isVisibleTo(hub));
    // Six of the seven items sent, under the backend's count.
    QWidget* low = hub->findChild<QWidget*>("stockHubLow");
    QCOMPARE(low->findChildren<QWidget*>("stockItemRow").size(), 6);
    // The badge shows the count the backend states, not the number of items sent. The
    // left-to-right mark (U+200E) around the number is removed from a copy before comparing.
    QCOMPARE(QString(low->findChild<Pill*>("countBadge")->text()).remove(QChar(0x200E)), QStringLiteral("9"));
    const auto cards = hub->findChild<QWidget*>("stockHubKpis")->findChildren<StockKpiCard*>();
    QCOMPARE(cards.size(), 5);
    // The last card shows the out-of-stock count, 2 in this reply.
    QCOMPARE(QString(cards.last()->valueLabel()->text()).remove(QChar(0x200E)), QStringLiteral("2"));
    // One pill for each category with something to report: frames, lenses and products. Frames
    // have both low and sold-out items and still get one pill; contact lenses have neither and get
    // none.
    QCOMPARE(hub->findChild<QWidget*>("stockHubCategories")->findChildren<Pill*>("categoryAlert").size(), 3);
    QCOMPARE(stock_hub_test::untranslatedKeys(hub), QStringList());
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("stock_hub_full_en")).isEmpty());
    // A narrow window stacks the category and 30-day panels.
    navigator_->resize(880, 2200);
    // The arrangement follows the resize only once the event loop has run, so it is waited for.
    QTRY_VERIFY(!hub->findChild<StockPanelPair*>()->sideBySide());
    QTest::qWait(50);  // the new arrangement is laid out on the next turns of the event loop
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("stock_hub_narrow_en")).isEmpty());

    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    // The first rule was used up by the English hub, so the Arabic one needs its own.
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, stock_hub_test::fullReply()));
    // openHub() replaces navigator_, and the English hub goes with the old one: `hub` must not be
    // used from here on.
    StockManagementScreen* arabic = openHub();
    QCOMPARE(stock_hub_test::untranslatedKeys(arabic), QStringList());
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("stock_hub_full_ar")).isEmpty());
  }

  void shouldShowABasicSnapshotWithoutWhatTheOlderBackendLacks() {
    // The 404 is what sends the model to the audit path, so this rule and the next belong
    // together.
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 404));
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kAudit, 200, stock_hub_test::kAuditReply));

    StockManagementScreen* hub = openHub();

    QVERIFY(hub->findChild<QWidget*>("hubBasic")->isVisibleTo(hub));
    // These parts are not built for a basic snapshot, so the search must find nothing; a hidden
    // widget would fail here.
    QVERIFY(!hub->findChild<QWidget*>("hubAttentionGrid"));
    QVERIFY(!hub->findChild<QWidget*>("stockHubHealth"));
    const auto cards = hub->findChild<QWidget*>("stockHubKpis")->findChildren<StockKpiCard*>();
    // The audit gives no out-of-stock count, and the card says so with a dash instead of claiming
    // 0.
    QCOMPARE(QString(cards.last()->valueLabel()->text()).remove(QChar(0x200E)), QStringLiteral("—"));
    const auto pills = hub->findChild<QWidget*>("stockHubCategories")->findChildren<Pill*>("categoryAlert");
    // Only framesStats carries a lowStockCount, so one pill is left, showing its 4.
    QCOMPARE(pills.size(), 1);
    QCOMPARE(QString(pills.first()->text()).remove(QChar(0x200E)), l10n::text("stk_low_n", {"4"}));
    // The 30-day panel stays, with a note in place of figures the audit does not have.
    QVERIFY(stock_hub_test::labelTexts(hub->findChild<QWidget*>("stockHubLast30")).contains(l10n::text("stk_basic_perf")));
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("stock_hub_basic_en")).isEmpty());

    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 404));
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kAudit, 200, stock_hub_test::kAuditReply));
    StockManagementScreen* arabic = openHub();
    QCOMPARE(stock_hub_test::untranslatedKeys(arabic), QStringList());
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("stock_hub_basic_ar")).isEmpty());
  }

  void shouldShowOnlyTheHeaderTheGridAndTheBannerWhenTheFirstLoadFails() {
    for (const char* language : {"en", "ar"}) {
      QVERIFY(Localizer::instance().load(QString::fromLatin1(language)));
      owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 404));
      // The audit has to fail as well; with an answer from it the hub would show the basic
      // snapshot instead of the banner.
      owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kAudit, 404));

      StockManagementScreen* hub = openHub();

      QVERIFY(hub->findChild<QWidget*>("hubFailed")->isVisibleTo(hub));
      QVERIFY(hub->findChild<QWidget*>("hubManageGrid")->isVisibleTo(hub));
      QVERIFY(!hub->findChild<QWidget*>("hubSpinner")->isVisibleTo(hub));
      // The snapshot's container exists but is hidden, while the cards inside it, checked next,
      // have not been built at all.
      QVERIFY(!hub->findChild<QWidget*>("hubSnapshot")->isVisibleTo(hub));
      QVERIFY(!hub->findChild<QWidget*>("stockHubKpis"));
      QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("stock_hub_failed_") + QLatin1String(language)).isEmpty());
    }
  }

  void shouldKeepTheSnapshotUnderTheBannerWhenAReloadFails() {
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, stock_hub_test::fullReply()));
    StockManagementScreen* hub = openHub();
    // The status is 200, but the body is an array where an object is expected; that must count as
    // a failed load and not as an empty stock.
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, Json::array()));

    hub->_load();
    // Checked before the event loop runs again, so these are the states during loading: no second
    // refresh can be started, and the banner waits for the outcome.
    QVERIFY(!hub->findChild<KitButton*>("hubRefresh")->isEnabled());
    QVERIFY(!hub->findChild<QWidget*>("hubFailed")->isVisibleTo(hub));
    QTRY_VERIFY(!hub->model()->loading());

    QVERIFY(hub->findChild<QWidget*>("hubFailed")->isVisibleTo(hub));
    QVERIFY(hub->findChild<QWidget*>("stockHubKpis")->isVisibleTo(hub));
    // Money is held in hundredths, so the reply's cost of 250000 reads as 25000000. Finding it
    // here shows that the first snapshot survived the failed reload.
    QCOMPARE(hub->model()->insights()->totals.cost, qint64(25000000));
  }

  // The first load's answer comes late, after the second's: the second's stays.
  void shouldDropTheAnswerOfAnOvertakenLoad() {
    // The two answers differ only in cost, 1 against 2, which is enough to tell which of them the
    // model kept.
    Json late = stock_hub_test::answer(stock_hub_test::kInsights, 200, {{"valuation", {{"totals", {{"cost", 1}}}}}});
    // Holds back the first answer for 700 ms, so the second load can be sent and answered in the
    // meantime.
    late["delay_ms"] = 700;
    owner_->backend.inject(late);
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, {{"valuation", {{"totals", {{"cost", 2}}}}}}));
    StockHubModel model(*owner_->api, &QDateTime::currentDateTime);

    model.load();
    // The first load's read is the one held back: it must reach the backend first.
    QTRY_COMPARE(owner_->requestsTo("GET", stock_hub_test::kInsights), 1);
    // Called while the first load is still waiting: the model must send a new request, not ignore
    // the call.
    model.load();
    QTRY_VERIFY(model.insights());
    QTRY_VERIFY(!model.loading());

    // A cost of 2 is 200 hundredths; 100 would mean that the first answer had won. The request
    // count shows that neither load was repeated.
    QCOMPARE(model.insights()->totals.cost, qint64(200));
    QCOMPARE(owner_->requestsTo("GET", stock_hub_test::kInsights), 2);
  }

  void shouldReloadOnceForEachPageThatCloses() {
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, stock_hub_test::fullReply()));
    // A QPointer turns null when its widget is deleted, which is how the loop below sees that the
    // closed page is really gone.
    QPointer<QWidget> opened;
    // Only the opener for the frame list is set, so this test may press no button but framesView.
    StockHubOpeners openers{.frameList = [&opened](QWidget* context) {
      opened = new QWidget;
      Navigator::of(context)->push(opened);
    }};
    StockManagementScreen* hub = openHub(std::move(openers));

    for (int closed = 1; closed <= 2; ++closed) {
      QTest::mouseClick(hub->findChild<KitButton*>("framesView"), Qt::LeftButton);
      QCOMPARE(navigator_->top(), opened.data());
      // Opening a page sends nothing. In the first round there is 1 request before closing and 2
      // after, in the second 2 and then 3.
      QCOMPARE(owner_->requestsTo("GET", stock_hub_test::kInsights), closed);
      navigator_->pop();
      QTRY_VERIFY(!opened);
      QTRY_VERIFY(!hub->model()->loading());
      QCOMPARE(owner_->requestsTo("GET", stock_hub_test::kInsights), closed + 1);
    }
    // The snapshot stayed on screen through the reloads, whose answers failed.
    QVERIFY(hub->findChild<QWidget*>("stockHubKpis"));
  }

  // The shop's own pages, as the home screen's page wires them.
  void shouldOpenTheReportsAndTheVendorsAndReloadWhenEachCloses() {
    // Built through InventoryPages instead of openHub(), because the wiring of the real pages is
    // what is tested here. No answer is injected, so the test waits only for loading to end and
    // does not look at the snapshot.
    auto* hub = qobject_cast<StockManagementScreen*>(
        InventoryPages::stockControl({*owner_->api, owner_->network, nullptr, nullptr, nullptr}));
    QVERIFY(hub);
    navigator_ = std::make_unique<Navigator>(hub, Navigator::RouteTable{});
    navigator_->resize(1440, 900);
    navigator_->show();
    QTRY_VERIFY(!hub->model()->loading());
    // Two different buttons lead to the financial report. Pages are named by class name, so their
    // headers are not needed here.
    const std::pair<const char*, const char*> opened[] = {{"hubPerformance", "ProductPerformanceScreen"},
                                                          {"hubFinancial", "StockFinancialReportScreen"},
                                                          {"stock_financial_reportView", "StockFinancialReportScreen"},
                                                          {"vendors_suppliersView", "VendorListScreen"}};
    // Starts at 1 for the hub's own first load; each page that closes adds one, which makes five
    // after the four pages.
    int loads = 1;
    for (const auto& [button, page] : opened) {
      QTest::mouseClick(hub->findChild<KitButton*>(button), Qt::LeftButton);
      // QCOMPARE compares C strings by their contents, so the class name may be matched against a
      // literal.
      QCOMPARE(navigator_->top()->metaObject()->className(), page);
      if (auto* vendors = qobject_cast<VendorListScreen*>(navigator_->top())) {
        QVERIFY2(offersLedger(*vendors), "the register opened from the hub offers each vendor's ledger");
      }
      // Emits the page's signal by name, since the pages here share no type that declares it. It
      // returns false if a page has no such signal.
      QVERIFY(QMetaObject::invokeMethod(navigator_->top(), "backRequested"));
      QTRY_COMPARE(navigator_->top(), hub);
      ++loads;
      QTRY_COMPARE(owner_->requestsTo("GET", stock_hub_test::kInsights), loads);
    }
  }

  void shouldOpenAHealthChecksItemsAndComeBackToThem() {
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, stock_hub_test::fullReply()));
    QStringList listsOpened;
    // Makes an opener that notes which list was asked for and then pushes a blank page. The name
    // is captured by value, because the returned lambda outlives this call.
    const auto opener = [&listsOpened](const char* name) {
      return [&listsOpened, name](QWidget* context) {
        listsOpened << QString::fromLatin1(name);
        Navigator::of(context)->push(new QWidget);
      };
    };
    StockHubOpeners openers{.frameList = opener("frames"), .productList = opener("products")};
    StockManagementScreen* hub = openHub(std::move(openers));
    // No item lacks a price, so this tile must not invite a click; being disabled or keeping the
    // plain arrow cursor both satisfy the check.
    QVERIFY(!hub->findChild<QWidget*>("healthTile_missing_price")->isEnabled() ||
            hub->findChild<QWidget*>("healthTile_missing_price")->cursor().shape() == Qt::ArrowCursor);

    QTest::mouseClick(hub->findChild<QWidget*>("healthTile_missing_cost"), Qt::LeftButton);
    AppDialog* dialog = nullptr;
    // The dialog is searched for among the visible windows rather than inside the hub, and the
    // search is repeated until it appears.
    QTRY_VERIFY((dialog = TopLevelWindows::visible<AppDialog>("stockHealthDialog")));
    const auto rows = dialog->findChildren<QWidget*>("stockItemRow");
    // The reply states a count of 3 but sends two items, and the dialog lists what was sent.
    QCOMPARE(rows.size(), 2);
    QVERIFY(stock_hub_test::labelTexts(dialog).join(u'|').contains(QStringLiteral("Costless frame")));

    // The second row is the cord, whose category is products, so the product list has to open and
    // not the frame list.
    QTest::mouseClick(rows.at(1), Qt::LeftButton);
    QCOMPARE(listsOpened, QStringList{"products"});
    // The dialog is hidden while the list is open, not deleted: the same pointer is used again
    // once the page has closed.
    QVERIFY(!dialog->isVisible());
    navigator_->pop();
    QTRY_VERIFY(dialog->isVisible());
    // One load on opening and one after the list page closed; going through the dialog adds no
    // load of its own.
    QTRY_COMPARE(owner_->requestsTo("GET", stock_hub_test::kInsights), 2);
  }

  void shouldWarnOfALossOnlyWhereItemsCostMoreThanTheySell_data() {
    QTest::addColumn<double>("profit");
    QTest::addColumn<int>("costAbovePrice");
    QTest::addColumn<bool>("warned");

    // The warning needs both a loss and at least one item that costs more than it sells for. Each
    // unwarned row leaves out one of the two.
    QTest::newRow("a loss, no item above its price") << -300.0 << 0 << false;
    QTest::newRow("a loss, one item above its price") << -300.0 << 1 << true;
    QTest::newRow("a profit, one item above its price") << 300.0 << 1 << false;
  }

  void shouldWarnOfALossOnlyWhereItemsCostMoreThanTheySell() {
    QFETCH(double, profit);
    QFETCH(int, costAbovePrice);
    QFETCH(bool, warned);
    owner_->backend.inject(
        stock_hub_test::answer(stock_hub_test::kInsights, 200, stock_hub_test::fullReply(profit, costAbovePrice)));

    StockManagementScreen* hub = openHub();

    // The warning widget is created only when it applies, so its existence is the whole check.
    QCOMPARE(hub->findChild<QWidget*>("last30ProfitCheck") != nullptr, warned);
  }

  void shouldLeaveEveryShareEmptyWithoutAStockValue() {
    Json reply = stock_hub_test::fullReply();
    // Only the total is set to 0 while the categories keep their costs, so a share of the total
    // would mean dividing by zero. The bars must still be there, all four of them, and be empty.
    reply["valuation"]["totals"]["cost"] = 0;
    owner_->backend.inject(stock_hub_test::answer(stock_hub_test::kInsights, 200, reply));

    StockManagementScreen* hub = openHub();

    const auto bars = hub->findChildren<StockShareBar*>("categoryShare");
    QCOMPARE(bars.size(), 4);
    for (const StockShareBar* bar : bars) {
      QCOMPARE(bar->filled(), 0.0);
    }
  }

  void shouldSetThePanelsSideBySideFrom900Pixels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("sideBySide");

    // The edge belongs to the wide side: 900 pixels is enough, 899 is not.
    QTest::newRow("899") << 899 << false;
    QTest::newRow("900") << 900 << true;
  }

  void shouldSetThePanelsSideBySideFrom900Pixels() {
    QFETCH(int, width);
    QFETCH(bool, sideBySide);
    StockPanelPair pair(new QWidget, new QWidget);
    // Starts wide and is seen side by side first, so the 899 row has to cause a real change and
    // does not just find the state the pair began in.
    pair.resize(950, 300);
    pair.show();
    QTRY_VERIFY(pair.sideBySide());

    pair.resize(width, 300);
    QCoreApplication::processEvents();

    QCOMPARE(pair.sideBySide(), sideBySide);
  }

 private:
  static bool offersLedger(const VendorListScreen& vendors) {
    // The cast gives null for any other kind of model; the loop condition tests for that, and the
    // answer is then false.
    const auto* model = qobject_cast<const AppTableModel*>(vendors.table()->model());
    for (int column = 0; model != nullptr && column < model->columnCount(); ++column) {
      // An action is recognised by its id and not by its text, so the check does not depend on the
      // language.
      for (const AppRowAction& action : model->column(column).actions) {
        if (action.id == QLatin1String("ledger")) {
          return true;
        }
      }
    }
    return false;
  }

  // Every page the hub opens, as a blank page.
  static StockHubOpeners blankPages() {
    const StockHubOpeners::Opener blank = [](QWidget* context) { Navigator::of(context)->push(new QWidget); };
    // The openers are set by position, one blank page for each of the twelve. When an opener is
    // added to StockHubOpeners, add one here too, or its button is left without a page in these
    // tests.
    return {blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank, blank};
  }

  // Returns the hub once its first load has ended. The pointer is good until the next openHub() or
  // cleanup(), as the hub belongs to navigator_. Answers must be injected before the call.
  StockManagementScreen* openHub(StockHubOpeners openers = blankPages()) {
    // The clock is fixed at the reply's generated_at, 7 March 2025 at 9:30, so nothing on screen
    // depends on the day the tests run.
    auto* hub = new StockManagementScreen(*owner_->api, std::move(openers), nullptr,
                                          [] { return QDateTime(QDate(2025, 3, 7), QTime(9, 30)); });
    // The new navigator is complete before the old one is destroyed by the assignment, so a
    // previous hub lives up to this line.
    navigator_ = std::make_unique<Navigator>(hub, Navigator::RouteTable{});
    navigator_->resize(1440, 1600);
    navigator_->show();
    // A warning and no QVERIFY, because that macro returns without a value and this function has
    // to return the hub. The caller's own checks then fail the test.
    if (!QTest::qWaitForWindowExposed(navigator_.get())) {
      qWarning("the hub's window was not shown");
    }
    // Waits for the end of loading, good or bad, for up to five seconds; a failed load also ends
    // it, as the tests of the banner need.
    if (!QTest::qWaitFor([hub] { return !hub->model()->loading(); }, 5000)) {
      qWarning("the hub's snapshot did not load");
    }
    // A layout shows the widgets added to a shown page on the next turn of the event loop.
    QCoreApplication::processEvents();
    return hub;
  }

  // Declared before navigator_ so that it is destroyed after it: the hub inside the navigator uses
  // this owner's api.
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<Navigator> navigator_;
};

ZZ_TEST_MAIN(stock_hub_test, StockHubTest)
#include "stock_hub_test.moc"
