// The sales page against the local backend: the register's list with its filters, paging,
// order and search, the newest load alone shown, deletions (an owner's voided in the open
// shift, a staff token's refused, one that reached no server, a run with failures), the
// expense by role, and the register and the staff counter in English and Arabic.

#include "screens/sales/sales_screen.h"

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QTextDocumentFragment>
#include <QUrlQuery>

#include <nlohmann/json.hpp>
#include <optional>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/sales/register/expense_dialog.h"
#include "screens/sales/register/sales_deletion.h"
#include "screens/sales/register/sales_filter_panel.h"
#include "screens/sales/register/sales_register_view.h"
#include "screens/sales/register/sales_table.h"
#include "screens/sales/staff_pos_view.h"
#include "screens/sales/till/delete_reason_dialog.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "services/http/session_token.h"
#include "stopped_backend.h"
#include "test_entries.h"
#include "till_look_faults.h"
#include "till_testbed.h"
#include "top_level_windows.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_view.h"
#include "sale_times.h"
#include "backend_paths.h"

using Json = nlohmann::ordered_json;
using Outcome = SalesDeletion::Outcome;
using Text = std::optional<QString>;

namespace {


// The same text as a std::string, which the JSON values are built from.
std::string todayText(const char* time) { return todayAt(time).toStdString(); }

// A parameter of a request's query: its value, "" for a bare name, none when absent.
Text param(const QString& query, const char* key) {
  // Absent and empty are told apart, because an open date range is sent as the bare names "from"
  // and "to": those give "", a query without them gives none. Values are fully decoded, so an
  // escaped colon in a time compares as a colon.
  const QUrlQuery items(query);
  if (!items.hasQueryItem(QLatin1String(key))) {
    return std::nullopt;
  }
  return items.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The floating messages of every window, as the user reads them (without an icon).
QStringList messages() {
  // Searches the children of every top-level window, so a message is found whichever window shows
  // it. A test that expects silence compares with an empty list.
  QStringList texts;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (FloatingMessage* message : window->findChildren<FloatingMessage*>()) {
      if (message->textFormat() != Qt::RichText) {
        texts << message->text();
        continue;
      }
      // The icon's glyph and two blanks come first.
      const QString text = QTextDocumentFragment::fromHtml(message->text()).toPlainText();
      // Cuts after the first pair of blanks: in a glyph, two blanks and "Saved", the blanks start
      // at 1 and the text is taken from 3.
      texts << text.mid(text.indexOf(QStringLiteral("  ")) + 2);
    }
  }
  return texts;
}

// Built from the same translation as the screen's text, so the tests check which message and which
// count is shown, not its wording.
QString failedText(int n) {
  return l10n::text("pos_err_delete_failed", QMap<QString, QString>{{QStringLiteral("n"), QString::number(n)}});
}

}  // namespace

// One testbed serves the whole run and is reset before each test, so request counts start from
// zero and only a test's own sales exist. Most tests go the same way: post sales, open a register
// through registerView(), wait for its first load, act on it, then compare the rows, the requests
// the backend received and the messages on screen. Loads and deletions are asynchronous, so
// results are waited for with the QTRY macros.
class SalesScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    till_ = std::make_unique<TillTestbed>();
  }

  void init() {
    // The reset comes before any view is made, as a view loads with whatever state the testbed is
    // in. English is set again because some tests leave another language behind.
    till_->reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() { TopLevelWindows::closeAll(); }

  void cleanupTestCase() { till_.reset(); }

  // Opened just before midnight, the register's bounds are that day's; a moment after
  // midnight they are yesterday's, and "today" brings the new day's.
  void shouldTellTodaysFilterFromTheClockAcrossMidnight() {
    // The model reads the time through a function that captures `now` by reference, so assigning
    // to `now` moves its clock without any waiting.
    QDateTime now(QDate(2026, 3, 1), QTime(23, 59, 59, 500));
    SalesRegisterModel model(*till_->api, [&now] { return now; });
    QCOMPARE(model.query().from, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    // The upper bound is a whole second, 23:59:59, although the clock stands half a second past
    // it.
    QCOMPARE(model.query().to, QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    QVERIFY(model.isTodayFilter());

    // A second and a half later the query still holds the bounds of 1 March. Nothing in the model
    // was touched: isTodayFilter() compares the bounds with the clock at each call.
    now = QDateTime(QDate(2026, 3, 2), QTime(0, 0, 1));
    QVERIFY(!model.isTodayFilter());
    model.showToday();
    QCOMPARE(model.query().from, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    QVERIFY(model.isTodayFilter());
    // No dates at all is a different state from today's dates, and must not count as "today".
    model.clearDateFilters();
    QVERIFY(!model.isTodayFilter());
  }

  void shouldWordTheOutcomeOfADeletionRun_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Text>("message");
    // An Outcome is the number of failures and whether one of them was a refusal. With neither
    // there is no message at all, rather than an empty one.
    QTest::newRow("all deleted") << Outcome{} << Text();
    QTest::newRow("one failed") << Outcome{1, false} << Text(failedText(1));
    QTest::newRow("two failed") << Outcome{2, false} << Text(failedText(2));
    // The count of 2 is dropped here: the refusal gives the user the reason, which a number would
    // not.
    QTest::newRow("a refusal among failures wins") << Outcome{2, true} << Text(l10n::text("pos_err_delete_owner_only"));
  }
  void shouldWordTheOutcomeOfADeletionRun() {
    QFETCH(Outcome, outcome);
    QFETCH(Text, message);
    QCOMPARE(SalesDeletion::failureText(outcome), message);
  }

  void shouldListFilterPageAndSortThroughTheScreen() {
    postSale({{"name", "Asha"}, {"type", "product"}, {"amount", 300}, {"date", todayText("09:00:00.000")}});
    postSale({{"name", "Tea"}, {"type", "expense"}, {"amount", 40}, {"date", todayText("10:00:00.000")}});
    // A sale outside today's range, so the first load shows two of the three and clearing the
    // dates brings this one in.
    postSale({{"name", "Rent"}, {"type", "expense"}, {"amount", 900}, {"date", "2020-05-01T10:00:00.000"}});
    const auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 2);
    QCOMPARE(view->model().total(), 2);
    // Kept as a copy, since lastQuery() follows each later load.
    const QString first = lastQuery();
    QCOMPARE(param(first, "type"), Text("all"));
    QCOMPARE(param(first, "from"), Text(todayAt("00:00:00.000")));
    QCOMPARE(param(first, "to"), Text(todayAt("23:59:59.000")));
    QCOMPARE(param(first, "page"), Text("1"));
    QCOMPARE(param(first, "limit"), Text("20"));
    QCOMPARE(param(first, "sortBy"), Text("created_at"));
    QCOMPARE(param(first, "sortDir"), Text("DESC"));
    // The button leads back to today's range, so it shows only when another range, or none, is
    // set.
    QVERIFY(!view->panel()->todayButton()->isVisibleTo(view.get()));
    const QString day = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy"));
    // The chip's text carries invisible direction marks, which are removed before comparing. The
    // date is worded in the C locale, so the month's name does not depend on the machine.
    QCOMPARE(l10n::withoutLeftToRightMarks(view->panel()->dateChipText()->text()), day + "  \u2192  " + day);

    QComboBox* type = view->panel()->typeBox();
    type->setCurrentIndex(type->findData(QStringLiteral("expense")));
    // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the
    // signal is sent by hand. The entry is found by its data, as its label changes with the
    // language.
    emit type->activated(type->currentIndex());
    QTRY_COMPARE(view->model().rows().size(), 1);
    view->model().clearDateFilters();
    // The type filter outlives the clearing of the dates: Tea of today and Rent of 2020, both
    // expenses, but not Asha.
    QTRY_COMPARE(view->model().rows().size(), 2);
    // Cleared dates are still sent, as names without values; the neighbouring "&" on each side
    // shows that no value follows.
    QVERIFY2(lastQuery().contains(QStringLiteral("&from&to&")), qPrintable(lastQuery()));
    QVERIFY(view->panel()->todayButton()->isVisibleTo(view.get()));
    QVERIFY(!view->panel()->dateChip()->isVisibleTo(view.get()));

    // One row a page, so the order decides which sale is seen. This load has to end before the
    // sorting starts, or its answer could be taken for the sorted one.
    view->model().setLimit(1);
    QTRY_VERIFY(!view->model().isLoading());
    // Column 4 is the amount. The first click on a new column sorts ascending, so Tea with 40
    // comes before Rent with 900.
    view->table()->view()->horizontalHeader()->sectionClicked(4);
    QTRY_COMPARE(param(lastQuery(), "sortBy"), Text("amount"));
    QCOMPARE(param(lastQuery(), "sortDir"), Text("ASC"));
    QTRY_COMPARE(view->model().rows().size(), 1);
    QCOMPARE(view->model().rows().front().at("name"), Json("Tea"));
    // The model counts pages from 0 and the backend from 1: page 1 here is asked for as "2" and
    // holds the second smallest amount.
    view->model().setPage(1);
    QTRY_COMPARE(param(lastQuery(), "page"), Text("2"));
    QTRY_COMPARE(view->model().rows().front().at("name"), Json("Rent"));
    QCOMPARE(view->model().page(), 1);
  }

  // Without an account type the page is the till counter, and no sales are asked for.
  void shouldShowTheTillCounterWithoutAnAccountType() {
    // The account type has to go before the screen is built, since the screen is checked for its
    // view straight after construction.
    QVERIFY(SettingsStore::instance().remove(keys::accountType));
    SalesScreen screen(services());
    QVERIFY(screen.staffView());
    // A fixed wait, because a check for zero requests would pass at once, before a wrongly started
    // load had reached the backend.
    QTest::qWait(200);
    QCOMPARE(till_->owner.requestsTo("GET", kSales), 0);
  }

  // A slow answer of an earlier filter arrives after the newer filter's: it is dropped.
  void shouldShowOnlyTheNewestLoadsRows() {
    postSale({{"name", "Asha"}, {"type", "product"}, {"amount", 300}, {"date", todayText("09:00:00.000")}});
    postSale({{"name", "Tea"}, {"type", "expense"}, {"amount", 40}, {"date", todayText("10:00:00.000")}});
    const auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 2);
    // Holds back only the next list request, by 800 ms. It is set after the opening load, so it
    // falls on the first of the two filter changes.
    till_->inject(kSales, {{"method", "GET"}, {"delay_ms", 800}, {"times", 1}});

    // Both filters are set without returning to the event loop, so the second load starts while
    // the first is still unanswered.
    view->model().setType(QStringLiteral("product"));
    view->model().setType(QStringLiteral("expense"));

    QTRY_VERIFY(!view->model().isLoading());
    QCOMPARE(view->model().rows().size(), 1);
    // Longer than the 800 ms hold, so the late answer has come in by the time the rows are looked
    // at again.
    QTest::qWait(1200);
    // The opening load and one for each filter: the earlier request was really sent, and its rows
    // were dropped on arrival. Had they been shown, the name below would be Asha.
    QCOMPARE(till_->owner.requestsTo("GET", kSales), 3);
    QCOMPARE(view->model().rows().size(), 1);
    QCOMPARE(view->model().rows().front().at("name"), Json("Tea"));
  }

  // Two letters load nothing; the third loads once the typing has paused for 600 ms;
  // back to two letters nothing, but the next page change sends them.
  void shouldSearchOnceTheTypingPausesOnThreeLetters() {
    const auto view = registerView(QStringLiteral("owner"));
    // The opening load is waited for, so that it is not mistaken for a search; the counts below
    // start from 1.
    QTRY_COMPARE(till_->owner.requestsTo("GET", kSales), 1);
    QLineEdit* search = view->panel()->searchField()->editor();

    QTest::keyClicks(search, QStringLiteral("ab"));
    QVERIFY(!view->model().isSearchPending());
    QTest::keyClicks(search, QStringLiteral("c"));
    // Started just after the third key, so it may read a little less than the model's own 600 ms;
    // the bound of 550 leaves room for that.
    QElapsedTimer waited;
    waited.start();
    QVERIFY(view->model().isSearchPending());
    QTRY_COMPARE(till_->owner.requestsTo("GET", kSales), 2);
    QVERIFY2(waited.elapsed() >= 550, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(param(lastQuery(), "search"), Text("abc"));
    QCOMPARE(view->model().lastSearched(), QStringLiteral("abc"));

    // The text is "ab" again, under three letters, so no search is planned. The wait of 700 ms
    // outlasts the pause of 600 ms that would have started one.
    QTest::keyClick(search, Qt::Key_Backspace);
    QVERIFY(!view->model().isSearchPending());
    QTest::qWait(700);
    QCOMPARE(till_->owner.requestsTo("GET", kSales), 2);
    // Setting the page it is already on still loads, and a load sends the text as it stands in the
    // field, however short.
    view->model().setPage(0);
    QTRY_COMPARE(till_->owner.requestsTo("GET", kSales), 3);
    QCOMPARE(param(lastQuery(), "search"), Text("ab"));
  }

  // A sale of the open shift deleted by the owner: gone at the backend with its reason,
  // voided in the till's ledger, the list reloaded, nothing said.
  void shouldVoidAnOwnersDeletionInTheOpenShift() {
    // The void row expected below needs an open shift, so a shift that does not open stops the
    // test here.
    QVERIFY(QCoro::waitFor(till_->repository().openShift(std::nullopt, 10000)).ok());
    const ApiResult posted = QCoro::waitFor(till_->api->post(kSales, Json{{"user_id", "shop-1"},
                                                                          {"name", "Asha"},
                                                                          {"type", "product"},
                                                                          {"amount", 250},
                                                                          {"payment_method", "Cash"},
                                                                          {"date", todayText("09:00:00.000")}}));
    QVERIFY(posted.ok());
    const auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 1);
    // The id comes as text or as a number. Text is taken as it is, since dump() would put quotes
    // around it. `shown` points into the model's rows and is not used once the deletion reloads
    // them.
    const Json& shown = view->model().rows().front().at("id");
    const QString id =
        shown.is_string() ? QString::fromStdString(shown.get<std::string>()) : QString::fromStdString(shown.dump());

    deleteThroughReason(*view, id);

    QTRY_COMPARE(int(TillTestbed::ledgerRows(QStringLiteral("void")).size()), 1);
    QTRY_COMPARE(view->model().rows().size(), 0);
    // The reason dialog is confirmed untouched, so the code sent is the one it starts with, the
    // first of the list. value(0) gives an empty string when no DELETE was sent, and the
    // comparison then fails.
    QCOMPARE(param(till_->owner.queries("DELETE", kSales + '/' + id).value(0), "reason_code"),
             Text(DeleteReason::codes().front()));
    QCOMPARE(messages(), QStringList());
  }

  void shouldSayOnlyTheOwnerMayDeleteForAStaffToken() {
    const QString id =
        postSale({{"name", "Asha"}, {"type", "product"}, {"amount", 300}, {"date", todayText("09:00:00.000")}});
    const auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 1);
    // Swapped only after the list has loaded. The view was opened for an owner and offers the
    // deletion, so the refusal comes from the backend, which goes by the token.
    SessionToken::set(till_->staffToken);

    deleteThroughReason(*view, id);

    QTRY_COMPARE(messages(), QStringList{l10n::text("pos_err_delete_owner_only")});
    // The opening load and one more after the refusal: the list is asked for again even when
    // nothing was deleted, and the sale is still in it.
    QTRY_COMPARE(till_->owner.requestsTo("GET", kSales), 2);
    QCOMPARE(view->model().rows().size(), 1);
  }

  // The backend is down: the deletion failed and says so, and the list is asked again.
  void shouldCountADeletionThatReachedNoServerAsFailed() {
    const QString id =
        postSale({{"name", "Asha"}, {"type", "product"}, {"amount", 300}, {"date", todayText("09:00:00.000")}});
    const auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 1);
    {
      // The backend is down only within this block, and the request after the block needs it
      // running again.
      const StoppedBackend down(till_->owner.backend);
      deleteThroughReason(*view, id);
      // Looks for the message among others instead of comparing the whole list, because the reload
      // fails too while the backend is down.
      QTRY_VERIFY(messages().contains(failedText(1)));
      // The reload has to end while the backend is still down, so that it cannot be answered after
      // the restart.
      QTRY_VERIFY(!view->model().isLoading());
    }
    // Asked past the screen, with an open date range, to learn what the backend holds: the sale is
    // still there.
    const HttpReply listed = till_->owner.send("GET", kSales + "?user_id=shop-1&from&to");
    QCOMPARE(Json::parse(listed.body.toStdString()).at("pageInfo").at("total"), Json(1));
  }

  // Three ticked sales, one refused for want of an owner's rights, one failing otherwise:
  // the refusal is what the user is told; the third is gone, the ticks cleared.
  void shouldDeleteTheTickedSalesAndTellTheRefusal() {
    QStringList ids;
    for (const char* name : {"Asha", "Bilal", "Chen"}) {
      ids << postSale({{"name", name}, {"type", "product"}, {"amount", 100}, {"date", todayText("09:00:00.000")}});
    }
    const auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 3);
    // Ticks are kept by id in the model; the button then shows their number, here 3, set between
    // left-to-right marks.
    for (const QString& id : ids) {
      view->model().select(id, true);
    }
    QVERIFY(view->panel()->deleteSelectedButton()->text().contains(QStringLiteral("(\u200E3\u200E)")));
    // The first sale is refused with 403 and the second fails with 500, once each; the third has
    // no fault set and is deleted.
    till_->inject(kSales + '/' + ids[0], {{"method", "DELETE"}, {"status", 403}, {"times", 1}});
    till_->inject(kSales + '/' + ids[1], {{"method", "DELETE"}, {"status", 500}, {"times", 1}});

    view->deleteSelectedSales();
    // Two questions come in turn: whether to delete the ticked sales, then for what reason. The
    // second is asked once for all of them.
    QWidget* confirm = nullptr;
    QTRY_VERIFY((confirm = TopLevelWindows::visible<QWidget>("confirmDeleteDialog")));
    confirm->findChild<KitButton*>(QStringLiteral("confirmDelete"))->click();
    answerReason();

    // Two deletions failed and one of them was a refusal, so this is Outcome{2, true} of the
    // wording test: a single message, without a count.
    QTRY_COMPARE(messages(), QStringList{l10n::text("pos_err_delete_owner_only")});
    // The sales that could not be deleted stay listed, 3 - 1 = 2, yet their ticks are cleared
    // along with the third one's.
    QCOMPARE(view->model().rows().size(), 2);
    QVERIFY(view->model().selectedIds().isEmpty());
    QVERIFY(!view->panel()->deleteSelectedButton()->isVisibleTo(view.get()));
  }

  // The view closed while its deletion is held at the backend: every sale asked for still
  // goes, and the answers touch nothing that is gone (the sanitizer build would stop on it).
  void shouldEndADeletionWhoseViewWasClosed_data() {
    // `left` is how many of the two sales remain: 1 when a single one is deleted, 0 when both were
    // ticked.
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("left");
    QTest::newRow("one sale") << false << 1;
    QTest::newRow("the ticked sales") << true << 0;
  }
  void shouldEndADeletionWhoseViewWasClosed() {
    QFETCH(bool, ticked);
    QFETCH(int, left);
    constexpr int kHoldMs = 1500;
    QStringList ids;
    for (const char* name : {"Asha", "Bilal"}) {
      ids << postSale({{"name", name}, {"type", "product"}, {"amount", 100}, {"date", todayText("09:00:00.000")}});
    }
    auto view = registerView(QStringLiteral("owner"));
    QTRY_COMPARE(view->model().rows().size(), 2);
    for (const QString& id : ids) {
      // Each deletion is answered only after 1500 ms, which leaves time to close the view in
      // between.
      till_->inject(kSales + '/' + id, {{"method", "DELETE"}, {"delay_ms", kHoldMs}, {"times", 1}});
    }

    if (ticked) {
      for (const QString& id : ids) {
        view->model().select(id, true);
      }
      view->deleteSelectedSales();
      QWidget* confirm = nullptr;
      QTRY_VERIFY((confirm = TopLevelWindows::visible<QWidget>("confirmDeleteDialog")));
      confirm->findChild<KitButton*>(QStringLiteral("confirmDelete"))->click();
      answerReason();
    } else {
      deleteThroughReason(*view, ids[0]);
    }
    // The view is closed only once the first deletion has reached the backend; closed earlier, the
    // test would not cover an answer that is still on its way.
    QTRY_COMPARE(till_->owner.requestsTo("DELETE", kSales + '/' + ids[0]), 1);
    // Destroys the view and its model while the answer is outstanding. The rest of the run has to
    // go on without them.
    view.reset();

    // Asked anew at each try. Two deletions sent one after the other take 2 x 1500 = 3000 ms,
    // within the five seconds the macro waits by default.
    QTRY_COMPARE(Json::parse(till_->owner.send("GET", kSales + "?user_id=shop-1&from&to").body.toStdString())
                                  .at("pageInfo")
                                  .at("total"),
                 Json(left));
    // The backend may have deleted the sale before its answer is back, so the test stays for
    // another full hold to let a late answer arrive.
    QTest::qWait(kHoldMs);
  }

  // With room in the narrow layout the form stands in the panel, a second press hides it;
  // the wide layout's narrow panel opens it in a dialog.
  void shouldHostTheSaleFormInPlaceOnlyWithRoom() {
    const auto view = registerView(QStringLiteral("owner"));
    view->resize(790, 1100);
    QTRY_VERIFY(!view->isWide());
    // The panel's width decides where the form opens, not the window's, so it is checked before
    // the button is pressed.
    QTRY_VERIFY(view->panel()->width() >= SalesFilterPanel::kInPlaceFormWidth);
    view->panel()->addSaleButton()->click();
    QVERIFY(view->panel()->inPlaceForm());
    view->panel()->addSaleButton()->click();
    QVERIFY(!view->panel()->inPlaceForm());

    view->resize(1280, 800);
    // The wide layout gives the panel less room than the narrow one, although the window is
    // larger; here the same button opens a dialog.
    QTRY_VERIFY(view->isWide());
    view->panel()->addSaleButton()->click();
    QVERIFY(!view->panel()->inPlaceForm());
    QTRY_VERIFY(TopLevelWindows::visible<QWidget>("salesFormDialog"));
  }

  void shouldReloadAfterAnExpenseOnlyForOwnersAndAdmins_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("owner") << "owner" << true;
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("another role") << "manager" << false;
  }
  void shouldReloadAfterAnExpenseOnlyForOwnersAndAdmins() {
    QFETCH(QString, role);
    QFETCH(bool, reloads);
    const auto view = registerView(role);
    // The role decides on the opening load too: an owner's or admin's view asks for the list once,
    // another role's not at all.
    const int loads = reloads ? 1 : 0;
    QTRY_COMPARE(till_->owner.requestsTo("GET", kSales), loads);

    view->panel()->addExpenseButton()->click();
    ExpenseDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = TopLevelWindows::visible<ExpenseDialog>("expenseDialog")));
    dialog->descriptionField()->setText(QStringLiteral("Courier"));
    dialog->amountField()->setText(QStringLiteral("35"));
    dialog->saveButton()->click();

    QTRY_COMPARE(till_->owner.requestsTo("POST", kSales), 1);
    QTRY_VERIFY(!TopLevelWindows::visible<ExpenseDialog>("expenseDialog"));
    if (reloads) {
      // The second request is the reload after saving. The new row is the sign of success, so no
      // message is shown.
      QTRY_COMPARE(till_->owner.requestsTo("GET", kSales), 2);
      QTRY_COMPARE(view->model().rows().size(), 1);
      QCOMPARE(messages(), QStringList());
    } else {
      // Without a list to reload the user has to be told in words. Once the message is there the
      // saving is over, so the zero requests checked next are final.
      QTRY_COMPARE(messages(), QStringList{QStringLiteral("\u2705 Expense logged successfully!")});
      QCOMPARE(till_->owner.requestsTo("GET", kSales), 0);
    }
  }

  // Wide, narrow, and at the program's window size zoomed in: no button's label cut short.
  void shouldShowTheRegisterWholeWideAndNarrow_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("zoom");
    // Three languages in three shapes, nine runs. At a zoom of 1.5 the 1280 by 720 window has
    // about the room of 853 by 480 unzoomed.
    for (const char* language : {"en", "ar", "ur"}) {
      QTest::addRow("%s wide", language) << QString::fromLatin1(language) << QSize(1366, 860) << 1.0;
      QTest::addRow("%s narrow", language) << QString::fromLatin1(language) << QSize(720, 1100) << 1.0;
      QTest::addRow("%s zoomed", language) << QString::fromLatin1(language) << QSize(1280, 720) << 1.5;
    }
  }
  void shouldShowTheRegisterWholeWideAndNarrow() {
    QFETCH(QString, language);
    QFETCH(QSize, size);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(zoom);
    // The zoom is global. The guard sets it back even when a check returns early; otherwise the
    // tests that follow would be laid out zoomed.
    const auto natural = qScopeGuard([] { Look::setZoom(1.0); });
    postSale({{"name", "Amira Haddad"},
              {"contact_number", "0300-1234567"},
              {"serial", "S-1042"},
              {"type", "prescription"},
              {"amount", 500},
              {"payment_method", "Card"},
              {"remarks", "x | ADV_PAID: 500"},
              {"date", todayText("09:30:00.000")}});
    postSale({{"name", "Shop Expense"},
              {"serial", "EXP-12345"},
              {"type", "expense"},
              {"amount", 120},
              {"date", todayText("11:00:00.000")}});
    SalesScreen screen(services());
    QVERIFY(screen.registerView());
    screen.resize(size);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTRY_COMPARE(screen.registerView()->model().rows().size(), 2);
    QTRY_VERIFY(!screen.registerView()->model().isLoading());
    QCOMPARE(screen.registerView()->isWide(), size.width() >= SalesRegisterView::kWideWidth);
    // Lets the layout settle before the picture is taken and the buttons are measured.
    QTest::qWait(300);
    // Zoom is asked first, since the zoomed window is 1280 wide and would otherwise be saved under
    // the name of the wide one.
    const QString shape = zoom > 1 ? QStringLiteral("zoomed")
                                   : (size.width() >= 800 ? QStringLiteral("wide") : QStringLiteral("narrow"));
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("sales_register_%1_%2").arg(shape, language)).isEmpty());
    for (const KitButton* button : screen.findChildren<KitButton*>()) {
      // sizeHint() is the width a button needs for its label in the present language and zoom; a
      // narrower button cuts it short. Hidden buttons are passed over, as they may never have been
      // laid out.
      QVERIFY2(!button->isVisibleTo(&screen) || button->width() >= button->sizeHint().width(),
               qPrintable(QStringLiteral("cut short: ") + button->text()));
    }
  }

  // A staff member with an open shift: the real banner above the real sale form.
  void shouldShowTheStaffCounterWithTheBannerAndTheForm_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldShowTheStaffCounterWithTheBannerAndTheForm() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    // The sign-in and the shift come before the screen is built: the account decides which of the
    // two views it makes, and the open shift lets the counter sell.
    till_->signInAsStaff();
    QVERIFY(QCoro::waitFor(till_->repository().openShift(std::nullopt, 10000)).ok());
    SalesScreen screen(services());
    QVERIFY(screen.staffView());
    QVERIFY(!screen.registerView());
    screen.resize(1280, 900);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Waited for, because the counter learns of the open shift only after it is built. The form is
    // checked after that.
    QTRY_VERIFY(screen.staffView()->isOpenForSale());
    QVERIFY(screen.staffView()->saleForm());
    QTest::qWait(300);
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("sales_staff_counter_") + language).isEmpty());
  }

 private:
  SalesScreenServices services() { return {.api = *till_->api, .currency = currency_}; }

  // Shown, as floating messages need a window.
  std::unique_ptr<SalesRegisterView> registerView(const QString& role) {
    // The sale form is replaced by an empty widget, so tests on this view cover where the form is
    // placed and not the form. The caller owns the view, which is gone before cleanup() closes the
    // remaining windows.
    auto view = std::make_unique<SalesRegisterView>(
        SalesRegisterView::Services{.api = *till_->api,
                                    .currency = currency_,
                                    .makeSaleForm = [](const std::function<void()>&) { return new QWidget; }},
        role);
    view->resize(1280, 800);
    view->show();
    return view;
  }

  // The sale's id.
  QString postSale(Json sale) {
    sale["user_id"] = SignedInOwner::kShop.toStdString();
    const HttpReply reply = till_->owner.send("POST", kSales, sale);
    // A warning and not QVERIFY, whose plain return does not compile in a function that gives back
    // a value.
    if (reply.status != 201) {
      qWarning() << "sale not made:" << reply.status;
    }
    const Json body = Json::parse(reply.body.toStdString(), nullptr, false);
    // The id is looked for at the top of the answer, then under "data", and may be text or a
    // number, as in the list's rows.
    const Json& id = body.contains("id") ? body["id"] : body["data"]["id"];
    return id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString::fromStdString(id.dump());
  }

  QString lastQuery() {
    const QStringList queries = till_->owner.queries("GET", kSales);
    // Empty when the list was never asked for; param() then finds no name in it, and the
    // comparison fails instead of reading past the end.
    return queries.isEmpty() ? QString() : queries.last();
  }

  static void answerReason() {
    DeleteReasonDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = TopLevelWindows::visible<DeleteReasonDialog>("deleteReasonDialog")));
    // Confirmed without choosing, so the deletion carries the reason the dialog starts with.
    dialog->confirmButton()->click();
  }

  static void deleteThroughReason(SalesRegisterView& view, const QString& id) {
    // Returns while the reason is still being asked for, so the dialog can be answered on the next
    // line. The deletion itself goes on after this function, and the tests wait for its effect.
    view.deleteSale(id);
    answerReason();
  }

  std::unique_ptr<TillTestbed> till_;
  // Built together with the test object, before initTestCase() makes the testbed, and on the
  // shared service instead of the testbed's.
  CurrencyProvider currency_{CurrencyService(ApiService::shared())};
};

// The test object is declared last and so destroyed first, while the application still stands; the
// private folders go last of all.
ZZ_TEST_ENTRY(sales_screen_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  SalesScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "sales_screen_test.moc"
