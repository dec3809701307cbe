// The owner's audit page against the local backend: decisions on flagged discounts and
// who may make them, the refused and offline views, the void history grown a page at a
// time, and loads that a newer one overtakes; with screenshots of its four tabs.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "audit_shop_sales.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/audit/audit_api.h"
#include "screens/audit/owner_audit_state.h"
#include "screens/audit/page/owner_audit_screen.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screens/audit/widgets/audit_discounts_tab.h"
#include "screens/audit/widgets/audit_leaderboard_tab.h"
#include "screens/audit/widgets/audit_podium_card.h"
#include "screens/audit/widgets/audit_tab_bar.h"
#include "screens/audit/widgets/audit_voids_tab.h"
#include "screens/audit/widgets/staff_policies_dialog.h"
#include "screenshot.h"
#include "services/http/session_token.h"
#include "shop_fixture.h"
#include "stopped_backend.h"
#include "test_entries.h"
#include "translated_text.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "ui/toggle_switch.h"
#include "utils/shell_zoom.h"
#include "widgets/app_dialog.h"
#include "widgets/app_table.h"
#include "widgets/app_table_view.h"

namespace {

using Json = nlohmann::ordered_json;

// Used both to hold an answer back and to count the requests that arrived, so the two settings of
// a test always mean the same call.
const QString kVoidHistory = QStringLiteral("/api/pos/audit/void-history");
const QString kSummaryPath = QStringLiteral("/api/pos/audit/staff-summary");
// How long the backend holds an answer back.
constexpr int kHoldMs = 1500;

// The audit page in a window as the home shell shows it.
struct AuditWindow {
  // The page starts loading as soon as it stands in this window, so whatever a test wants the
  // first load to meet has to be set up before an AuditWindow is built.
  explicit AuditWindow(ShopFixture& fixture)
      : screen(new OwnerAuditScreen({.api = *fixture.api, .tabs = {.currency = *fixture.currency}})), window(screen) {
    window.resize(1280, 860);
    window.show();
  }
  OwnerAuditState& state() const { return screen->state(); }
  // Empty both when the page has no such label and when the label is hidden, so a text left in a
  // hidden label does not count as an error shown.
  QString shownError() const {
    auto* area = screen->findChild<QLabel*>(QStringLiteral("auditErrorText"));
    return area && area->isVisible() ? area->text() : QString();
  }

  // Declared before `window`, which is built from it: members are initialised in the order of
  // their declaration.
  OwnerAuditScreen* screen;
  ShellZoom window;
};

// The discounts shown for `saleId`.
Json discountRow(const AuditWindow& audit, const QString& saleId) {
  // Reads the rows of the table, not the state, so a wait on this function ends only when the page
  // itself shows the change.
  for (const Json& row : audit.screen->discountsTab()->table()->visibleRows()) {
    if (row["sale_id"] == Json(saleId.toStdString())) {
      return row;
    }
  }
  // Becomes JSON null. Looking up a key in such a temporary gives null again instead of failing,
  // so a QTRY_COMPARE on a row that is not there yet simply keeps polling.
  return nullptr;
}

// The labels on screen that show a translation key instead of its text.
QStringList auditKeysShown(const QWidget* root) {
  QStringList keys;
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    // Only labels visible at this moment count, which is why the caller asks again after each
    // change of tab.
    if (label->isVisible() && label->text().startsWith(QLatin1String("pos_"))) {
      keys << label->text();
    }
  }
  return keys;
}

// The times the page's tables show cut short: a time always reads whole.
QStringList auditTimesCut(const QWidget* root) {
  // The columns are found by their heading in the language now loaded, so the same check serves
  // English and Arabic.
  const QStringList headings{translated("pos_col_time"), translated("pos_start_time"), translated("pos_end_time")};
  QStringList cut;
  for (const AppTableView* view : root->findChildren<AppTableView*>()) {
    const QAbstractItemModel* model = view->model();
    // A view on a hidden tab ends the loop before its first column and adds nothing.
    for (int column = 0; view->isVisible() && column < model->columnCount(); ++column) {
      if (!headings.contains(model->headerData(column, Qt::Horizontal).toString())) {
        continue;
      }
      for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        // Measured against the part of the cell left for text, not the whole cell: a time 92
        // pixels wide in a content area of 80 is reported, one of exactly 80 still fits.
        const QRect area = AppTable::cellContent(view, view->visualRect(index), column, model->columnCount());
        if (view->fontMetrics().horizontalAdvance(index.data().toString()) > area.width()) {
          cut << index.data().toString();
        }
      }
    }
  }
  return cut;
}

// Gives -1 when there is no list at all, so that an answer with no edits (0) can be told from no
// answer. The local copy is not const on purpose: a missing "data" then reads as null.
int voidRows(const OwnerAuditState& state) {
  Json voids = state.voids();
  return voids["data"].is_array() ? static_cast<int>(voids["data"].size()) : -1;
}

}  // namespace

// All tests share one fixture and its backend. init() puts the shop back to its start before every
// test and data row, so no test may count on sales, policies or a sign-in left by another.
class OwnerAuditScreenTest : public QObject {
  Q_OBJECT

 public:
  explicit OwnerAuditScreenTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  void init() {
    fixture_.reset();
    fixture_.signIn();
    // emplace() drops the previous test's helper and builds a new one on the shop just reset, so
    // nothing it kept carries over.
    sales_.emplace(fixture_);
  }
  // Runs after a failed test too, so the zoom of 1.5 and the Arabic texts of the screenshot test
  // never reach the next one.
  void cleanup() {
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldShowEachDecisionAfterTheReloadWithoutButtons() {
    const QString approved = sales_->pending("t-1", 30);
    const QString rejected = sales_->pending("t-2", 20);
    AuditWindow audit(fixture_);
    QTRY_VERIFY(!audit.state().isLoading());
    AuditDiscountsTab* tab = audit.screen->discountsTab();
    // An undecided discount offers two actions. This is the state that the empty lists further
    // down are compared with.
    QCOMPARE(tab->approvalCell(discountRow(audit, approved)).actions.size(), qsizetype{2});
    QVERIFY(audit.screen->findChild<QWidget*>(QStringLiteral("auditPoliciesButton")));

    // The tab's signal is emitted directly, in place of a click on a button in the cell. Each
    // decision is awaited in the table before the next is sent, so the two reloads do not mix.
    emit tab->decisionRequested(approved, true);
    QTRY_COMPARE(discountRow(audit, approved)["approval"], Json("approved"));
    emit tab->decisionRequested(rejected, false);
    QTRY_COMPARE(discountRow(audit, rejected)["approval"], Json("rejected"));

    // Both rows are known to exist by now, which the lookups on the const `row` need: unlike those
    // on a temporary, they do not put up with null.
    for (const QString& sale : {approved, rejected}) {
      const Json row = discountRow(audit, sale);
      QCOMPARE(row["flagged"], Json(false));
      QVERIFY(tab->approvalCell(row).actions.isEmpty());
    }
    QCOMPARE(Localizer::instance().text(AuditDiscountsTab::approvalKey(discountRow(audit, approved))),
             translated("pos_approval_approved"));
    QCOMPARE(Localizer::instance().text(AuditDiscountsTab::approvalKey(discountRow(audit, rejected))),
             translated("pos_approval_rejected"));
  }

  void shouldLetAnApproverReadTheDiscountsButNotDecide() {
    // The sale and the policy are made under the sign-in of init(). Only then does the sign-in
    // change to erin, and the page built after it loads with her rights.
    const QString sale = sales_->pending("t-1", 30);
    sales_->setPolicy("erin", Json{{"is_approver", 1}});
    sales_->signInAsStaff(QStringLiteral("erin"));
    AuditWindow audit(fixture_);
    QTRY_VERIFY(!audit.state().isLoading());

    QCOMPARE(audit.state().errorKey(), std::optional<QString>());
    QCOMPARE(discountRow(audit, sale)["flagged"], Json(true));
    QVERIFY(audit.screen->discountsTab()->approvalCell(discountRow(audit, sale)).actions.isEmpty());
    QVERIFY(!audit.screen->findChild<QWidget*>(QStringLiteral("auditPoliciesButton")));
    // Goes past the page straight to the backend: hiding the buttons is not what stops an
    // approver, the backend refuses the decision itself with 403.
    const AuditApi::Done refused = QCoro::waitFor(AuditApi(*fixture_.api).decideDiscount(sale, true));
    QCOMPARE(refused.error().status, std::optional<int>(403));
  }

  void shouldTellStaffWithoutTheFlagTheyMayNotSeeTheAudit() {
    // The opposite of erin's case: with the flag at 0 the page shows the refusal in place of the
    // discounts.
    sales_->setPolicy("kim", Json{{"is_approver", 0}});
    sales_->signInAsStaff(QStringLiteral("kim"));
    AuditWindow audit(fixture_);

    QTRY_COMPARE(audit.shownError(), translated("pos_audit_denied"));
  }

  void shouldTellWhenTheBackendIsDownAndNothingIsKept() {
    // Has to come before the window, so that the page's very first load already finds the backend
    // stopped. It stays stopped until the end of the test.
    const StoppedBackend down(fixture_.backend);
    AuditWindow audit(fixture_);

    QTRY_COMPARE(audit.shownError(), translated("pos_audit_offline"));
  }

  // 201 edits fill the first page of 200 and leave one for the second.
  void shouldJoinTheSecondPageOnLoadMore() {
    const QString sale = sales_->pending("t-1", 0);
    for (int edit = 1; edit <= 201; ++edit) {
      // Each edit gives another amount, from 99.75 for the first down to 49.75 for the 201st, so
      // no edit repeats the one before and none reaches zero.
      sales_->edit(sale, 100 - edit * 0.25);
    }
    AuditWindow audit(fixture_);
    QTRY_VERIFY(!audit.state().isLoading());
    QCOMPARE(voidRows(audit.state()), 200);
    QCOMPARE(Json(audit.state().voids())["hasMore"], Json(true));
    // From here on only the requests caused by loading more are counted, not those of the page's
    // opening load.
    fixture_.forgetRequestsSoFar();

    emit audit.screen->voidsTab()->loadMoreRequested();

    // 200 rows and the one of the second page: the new rows are added to the first page and do not
    // replace it.
    QTRY_COMPARE(voidRows(audit.state()), 201);
    QCOMPARE(Json(audit.state().voids())["hasMore"], Json(false));
    const Json asked = fixture_.requestsTo(kVoidHistory);
    // A single request for page 2 shows that the first page was not fetched again.
    QCOMPARE(asked.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(asked[0]["query"].get<std::string>()).contains(QLatin1String("page=2")));
  }

  // A further page asked for under "today" that arrives after the filters changed to
  // "yesterday" is dropped: yesterday had no edits.
  void shouldKeepOnlyTheNewFiltersRowsWhenTheyChangeDuringALoadMore() {
    const QString sale = sales_->pending("t-1", 0);
    for (int edit = 1; edit <= 201; ++edit) {
      sales_->edit(sale, 100 - edit * 0.25);
    }
    // The state is used without a page, so loads start only where the test asks for them,
    // beginning with loadAll().
    OwnerAuditState state(*fixture_.api);
    state.loadAll();
    QTRY_VERIFY(!state.isLoading());
    QCOMPARE(voidRows(state), 200);
    // Set after the first load has ended. The hold works once, and the opening request for the
    // same path would otherwise use it up.
    fixture_.backend.inject(Json{{"path", kVoidHistory.toStdString()}, {"delay_ms", kHoldMs}, {"times", 1}});
    fixture_.forgetRequestsSoFar();

    // The task is kept so that its end can be awaited after the filters have changed.
    QCoro::Task<std::optional<AuditFailure>> more = state.loadMore(OwnerAuditState::List::Voids);
    // The held request must have reached the backend before the filters change. Otherwise the hold
    // could fall on the request of the new filters instead.
    QTRY_COMPARE(fixture_.requestsTo(kVoidHistory).size(), std::size_t{1});
    state.setFilters(state.filters().copyWith({.range = QStringLiteral("yesterday")}));
    QTRY_VERIFY(!state.isLoading());
    // 0 and not -1: yesterday's answer is in, and it is an empty list.
    QCOMPARE(voidRows(state), 0);
    const std::optional<AuditFailure> failure = QCoro::waitFor(std::move(more));

    // Being overtaken is not a failure: the dropped page ends without an error to show.
    QVERIFY(!failure);
    // Had the late page been joined after all, its one row, the 201st edit, would be counted here.
    QCOMPARE(voidRows(state), 0);
    QCOMPARE(state.filters().range(), QStringLiteral("yesterday"));
  }

  // The first load, held back, ends after the one for new filters: its answers are
  // dropped and the page keeps the newer ones.
  void shouldKeepTheNewestLoadWhenAnOlderOneEndsLater() {
    // Gives today's answer a discount to report, so an old answer let through would show in the
    // leakage, which has to stay empty for yesterday.
    sales_->pending("t-1", 30);
    OwnerAuditState state(*fixture_.api);
    fixture_.backend.inject(Json{{"path", kSummaryPath.toStdString()}, {"delay_ms", kHoldMs}, {"times", 1}});
    state.loadAll();
    // Only once the first load's request is held does the next load start, so the hold cannot fall
    // on the newer one.
    QTRY_COMPARE(fixture_.requestsTo(kSummaryPath).size(), std::size_t{1});

    state.setFilters(state.filters().copyWith({.range = QStringLiteral("yesterday")}));
    QTRY_VERIFY(!state.isLoading());
    QCOMPARE(Json(state.leakage())["data"], Json::array());
    // Past the held answer of the first load.
    QTest::qWait(kHoldMs + 500);

    // Checked a second time after the wait: the end of the older load must change neither the rows
    // nor the loading flag.
    QVERIFY(!state.isLoading());
    QCOMPARE(state.filters().range(), QStringLiteral("yesterday"));
    QCOMPARE(Json(state.leakage())["data"], Json::array());
  }

  // The page, or the policies over it, closed while its request is held at the backend:
  // what was sent still ends there, and its answer touches nothing that is gone (the
  // sanitizer build would stop on it).
  void shouldEndAFlowWhosePageWasClosed_data() {
    QTest::addColumn<int>("flow");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("held");
    QTest::newRow("a policy saved") << int(ClosedFlow::PolicySave) << QByteArray("PUT")
                                    << QStringLiteral("/api/pos/staff/kim/policy");
    QTest::newRow("a limit typed") << int(ClosedFlow::LimitTyped) << QByteArray("PUT")
                                   << QStringLiteral("/api/pos/staff/kim/policy");
    // The path is unfinished, because the sale exists only once the test runs. The test adds its
    // id.
    QTest::newRow("a decision") << int(ClosedFlow::Decision) << QByteArray("POST")
                                << QStringLiteral("/api/pos/audit/approvals/");
    QTest::newRow("a further page") << int(ClosedFlow::FurtherPage) << QByteArray("GET") << kVoidHistory;
    QTest::newRow("new filters") << int(ClosedFlow::NewFilters) << QByteArray("GET") << kSummaryPath;
  }
  void shouldEndAFlowWhosePageWasClosed() {
    QFETCH(int, flow);
    QFETCH(QByteArray, method);
    QFETCH(QString, held);
    const QString sale = sales_->pending("t-1", 30);
    // Starts at 0 so that one click on the switch has to store 1, which is checked at the end.
    sales_->setPolicy("kim", Json{{"blind_close", 0}});
    if (flow == int(ClosedFlow::Decision)) {
      held += sale;
    }
    // On the heap, so that the page can be closed in the middle of the test.
    auto audit = std::make_unique<AuditWindow>(fixture_);
    QTRY_VERIFY(!audit->state().isLoading());
    AppDialog* policies = nullptr;
    if (flow == int(ClosedFlow::PolicySave) || flow == int(ClosedFlow::LimitTyped)) {
      policies = StaffPoliciesDialog::open(audit->screen, *fixture_.api);
      auto* body = policies->findChild<StaffPoliciesDialog*>();
      // The dialog loads the policies on its own, after the page. Kim's switch can be relied on
      // only when that load has ended.
      QTRY_VERIFY(!body->isLoading());
      QVERIFY(body->findChild<ToggleSwitch*>(QStringLiteral("blind_close_kim")));
    }
    fixture_.forgetRequestsSoFar();
    // Set once the page and the dialog have loaded, since opening the page asks for some of the
    // same paths and would use up the only hold.
    fixture_.backend.inject(Json{{"method", method.toStdString()}, {"path", held.toStdString()},
                                 {"delay_ms", kHoldMs}, {"times", 1}});

    switch (ClosedFlow(flow)) {
      case ClosedFlow::PolicySave:
        policies->findChild<ToggleSwitch*>(QStringLiteral("blind_close_kim"))->click();
        break;
      case ClosedFlow::LimitTyped:
        typeALimit(policies);
        break;
      case ClosedFlow::Decision:
        emit audit->screen->discountsTab()->decisionRequested(sale, true);
        break;
      case ClosedFlow::FurtherPage:
        emit audit->screen->voidsTab()->loadMoreRequested();
        break;
      case ClosedFlow::NewFilters:
        audit->state().setFilters(audit->state().filters().copyWith({.range = QStringLiteral("yesterday")}));
        break;
    }
    // Closes the page only when the request is known to be at the backend. Closed sooner, the test
    // might pass without anything in flight.
    QTRY_COMPARE(fixture_.requestsTo(method, held).size(), std::size_t{1});
    audit.reset();
    // Keeps the event loop running past the held answer, so that a callback into the closed page
    // would really be run.
    QTest::qWait(kHoldMs + 500);

    // The page is gone, so the outcome is read through an API object of the test's own. A further
    // page and new filters only read, so for them it is enough to have come this far.
    const AuditApi api(*fixture_.api);
    if (flow == int(ClosedFlow::PolicySave)) {
      QTRY_COMPARE(kimsPolicy(api)["blind_close"], Json(1));
    }
    if (flow == int(ClosedFlow::LimitTyped)) {
      QTRY_COMPARE(kimsPolicy(api)["max_discount_pct"], Json(15));
    }
    if (flow == int(ClosedFlow::Decision)) {
      const AuditApi::Answer leakage = QCoro::waitFor(api.discountLeakage(AuditFilters()));
      QVERIFY(leakage.ok());
      QCOMPARE(leakage.value()["data"][0]["bills"][0]["approval"], Json("approved"));
    }
  }

  void shouldSetUpToThreePodiumPlacesForRankedStaff() {
    AuditLeaderboardTab tab({.currency = *fixture_.currency});
    // The third entry has no "actor_id". It still gets a row in the table but no place on the
    // podium: three rows, two cards.
    tab.showAnswer(Json{{"leaderboard",
                         {{{"actor_id", "kim"}, {"actor_name", "<b>Kim</b>"}},
                          {{"actor_id", "sam"}, {"actor_name", "Sam"}},
                          {{"actor_name", "Till without a name"}}}}});
    QCOMPARE(tab.podium()->findChildren<AuditPodiumCard*>().size(), qsizetype{2});
    QCOMPARE(tab.table()->visibleRows().size(), qsizetype{3});
    // A name is shown as typed, never as markup.
    const auto* name = tab.podium()->findChild<ElidedLabel*>(QStringLiteral("podiumName"));
    QVERIFY(name);
    QCOMPARE(name->linesAt(1000), QStringList{QStringLiteral("<b>Kim</b>")});

    // The second answer replaces the first. No event loop runs before the checks, so the old cards
    // must have left the podium by the time showAnswer() returns.
    tab.showAnswer(Json{{"leaderboard", {{{"actor_name", "Till without a name"}}}}});
    QVERIFY(tab.podium()->isHidden());
    QVERIFY(tab.podium()->findChildren<AuditPodiumCard*>().isEmpty());
  }

  void shouldShowEachTab_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
  }
  void shouldShowEachTab() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // The demo shop's till, as its owner sees it over the month.
    SettingsStore::instance().set(keys::shopId, QLatin1String(ShopFixture::kDemoShop));
    SessionToken::set(fixture_.backend.createToken(QLatin1String(ShopFixture::kDemoOwner),
                                                   QLatin1String(ShopFixture::kDemoShop), QStringLiteral("owner")));
    // Built after the shop and the token are set, so that its first load already asks for the demo
    // shop as its owner.
    AuditWindow audit(fixture_);
    QVERIFY(QTest::qWaitForWindowExposed(&audit.window));
    QTRY_VERIFY(!audit.state().isLoading());
    // The filters change only after the opening load has ended, so the wait that follows is for
    // the month's answers alone.
    audit.state().setFilters(audit.state().filters().copyWith({.range = QStringLiteral("month")}));
    QTRY_VERIFY(!audit.state().isLoading());
    QCOMPARE(audit.state().errorKey(), std::optional<QString>());
    // In the order of the tab bar's segments. The names only go into the file names, so a changed
    // order would mislabel the pictures without failing the test.
    const char* names[] = {"leaderboard", "discounts", "voids", "shifts"};
    for (int tab = 0; tab < 4; ++tab) {
      // Clicks where the bar itself places the segment, so no position is written down that would
      // differ between English and Arabic.
      QTest::mouseClick(audit.screen->tabBar(), Qt::LeftButton, {}, audit.screen->tabBar()->segmentRect(tab).center());
      QCOMPARE(audit.screen->tabBar()->current(), tab);
      QTest::qWait(250);
      QCOMPARE(auditKeysShown(audit.screen), QStringList());
      QCOMPARE(auditTimesCut(audit.screen), QStringList());
      QVERIFY(
          !saveScreenshot(&audit.window, QStringLiteral("owner_audit_%1_%2").arg(QLatin1String(names[tab]), language))
               .isEmpty());
    }
    // The largest zoom: the page stays whole.
    QTest::mouseClick(audit.screen->tabBar(), Qt::LeftButton, {}, audit.screen->tabBar()->segmentRect(0).center());
    // Changes the zoom under a page already open, which has to adapt without being built again.
    Look::setZoom(1.5);
    QTest::qWait(250);
    QVERIFY(!saveScreenshot(&audit.window, QStringLiteral("owner_audit_leaderboard_%1_150").arg(language)).isEmpty());
  }

 private:
  // Passes through the data table as an int and is cast back in the test.
  enum class ClosedFlow { PolicySave, LimitTyped, Decision, FurtherPage, NewFilters };

  // Kim's discount limit typed into its own dialog over the policies and saved.
  static void typeALimit(AppDialog* policies) {
    policies->findChild<KitButton*>(QStringLiteral("edit_max_discount_pct_kim"))->click();
    AppDialog* question = nullptr;
    // The dialog is looked for until it appears. A failed check here leaves only this helper, and
    // the calling test runs on though it is already marked as failed.
    QTRY_VERIFY((question = policies->findChild<AppDialog*>(QStringLiteral("policyValueDialog"))));
    // Typed as text but stored as a number: the test compares the saved limit with 15, not with
    // "15".
    question->findChild<QLineEdit*>(QStringLiteral("policyValue"))->setText(QStringLiteral("15"));
    question->findChild<KitButton*>(QStringLiteral("policyValueSave"))->click();
  }

  // Null when the request fails or Kim is not listed, so a QTRY_COMPARE around it asks the backend
  // again until the saved value appears.
  static Json kimsPolicy(const AuditApi& api) {
    const AuditApi::Answer policies = QCoro::waitFor(api.policies());
    if (policies.ok()) {
      for (const Json& member : policies.value()["staff"]) {
        if (member["staff_id"] == Json("kim")) {
          return member["policy"];
        }
      }
    }
    return nullptr;
  }

  ShopFixture& fixture_;
  // Optional because it can be built only in init(), after the shop has been reset.
  std::optional<AuditShopSales> sales_;
};

ZZ_TEST_ENTRY(owner_audit_screen_test) {
  // Comes first so that the private folders are in place before Qt and the fixture start, and goes
  // last, after both have ended.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ShopFixture fixture;
  OwnerAuditScreenTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "owner_audit_screen_test.moc"
