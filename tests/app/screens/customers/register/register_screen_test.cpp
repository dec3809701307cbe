/*
 * Drives the customer register's widgets, and the whole screen built from them, with simulated
 * clicks and key presses. QtTest runs the private slots in order, and a slot ending in _data
 * supplies the rows that the slot of the same name fetches. The widget tests hand plain Inputs to
 * a filters bar or table and record what comes back through its callbacks. The screen tests run
 * SearchCustomerScreen against a backend, wait for loading to end, then look at the model or at
 * the requests the backend received. Language, layout direction, zoom and the API address are
 * global to the process, so tests that change them put them back once their screen is destroyed.
 */
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "register_rows.h"
#include "application_look.h"
#include "build_paths.h"
#include <QLabel>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/register/date_button.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "register_fixture.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/customers_table.h"
#include "screens/customers/register/filter_pill.h"
#include "screens/customers/register/customers_table_header.h"
#include "screens/customers/register/customers_table_model.h"
#include "screens/customers/register/filters_bar.h"
#include "screens/customers/register/search_customer_screen.h"
#include "screens/customers/register/type_segment.h"
#include "screenshot.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_search_field.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;
using Selection = QList<std::pair<QString, bool>>;

namespace {

// The balances cover a fraction, a debt below zero and zero, and only "a" is given a status. Each
// call builds the rows anew: equal in value to an earlier call's, but not copies of them, a
// difference the picked-status test depends on.
std::vector<CustomerItem> threeRows() {
  return {rowOf({{"id", "a"}, {"name", "Amira"}, {"status", "ready"}, {"balance", 999.6}}),
          rowOf({{"id", "b"}, {"name", "Bilal"}, {"balance", -50}}),
          rowOf({{"id", "c"}, {"name", "Chloe"}, {"balance", 0}})};
}

// The counts agree with threeRows(): rows 1 to 3 of 3. Selection, sorting and callbacks keep their
// defaults, so a test sets just the ones it examines before calling setInputs().
CustomersTable::Inputs pageOfThree(const QString& type) {
  CustomersTable::Inputs inputs;
  inputs.customers = threeRows();
  inputs.totalCount = 3;
  inputs.firstRowNumber = 1;
  inputs.lastRowNumber = 3;
  inputs.customerType = type;
  return inputs;
}

// Fills the handlers with lambdas that do nothing, for tests that look at the bar's layout and
// texts rather than its calls. Designated initializers must follow the order in which the members
// are declared, so a new handler has to go in at its declared place.
FiltersBar::Handlers quietHandlers() {
  return {.onCustomerTypeChanged = [](const QString&) {},
          .onDateFromChanged = [](std::optional<QDate>) {},
          .onDateToChanged = [](std::optional<QDate>) {},
          .onSearchChanged = [](const QString&) {},
          .onRefresh = [] {},
          .onGenderChanged = [](const QString&) {},
          .onFulfillmentChanged = [](const QString&) {},
          .onBirthdayChanged = [](const QString&) {},
          .onStatusChanged = [](const QString&) {},
          .onBalanceChanged = [](const QString&) {},
          .onClearFilters = [] {},
          .onBirthdayDayChanged = [](QDate) {}};
}

// The point is in the coordinates of the header's viewport, scrolling included, so clicks must be
// sent to header()->viewport(). A section starting at 40 and 100 wide gives x = 40 + 50 = 90.
QPoint headCentre(const CustomersTable& table, int section) {
  const CustomersTableHeader* header = table.header();
  return {header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2};
}

// Asks the model for the column at each section, so tests need not fix a column's position. The
// result is -1 when the column is absent, which must not be passed on to headCentre().
int sectionOf(const CustomersTable& table, CustomersTableModel::Column column) {
  for (int section = 0; section < table.model()->columnCount(); ++section) {
    if (table.model()->columnAt(section) == column) {
      return section;
    }
  }
  return -1;
}

}  // namespace

// The register's widgets: the filters bar's two lines, the table's selection, sorting,
// picked statuses and page bar, the search as the user types, and how the page looks
// in English and Arabic.
class RegisterScreenTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this once, before the first test. English has to be loaded because many tests
  // compare visible texts such as "Gender: Female" or "Page 1".
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    fixture_ = std::make_unique<RegisterFixture>();
  }
  // Runs before every test function and again before each of its data rows. The arrow calls the
  // fixture's own reset(); the dot in cleanupTestCase() destroys the fixture instead.
  void init() { fixture_->reset(); }
  void cleanupTestCase() { fixture_.reset(); }

  // The two widths sit on either side of the limit: 1180 still fits on one line, and 1179 is the
  // first width that wraps.
  void shouldMoveTheRangeToALineOfItsOwnBelow1180_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("1180") << 1180 << true;
    QTest::newRow("1179") << 1179 << false;
  }

  // Compares positions inside the bar as well as the isOneLine() flag, so the flag and the real
  // layout must agree.
  void shouldMoveTheRangeToALineOfItsOwnBelow1180() {
    QFETCH(int, width);
    QFETCH(bool, oneLine);
    FiltersBar bar(quietHandlers());
    // Qt holds back the resize event of a hidden widget until it is shown, so positions are read
    // only after the window is exposed.
    bar.resize(width, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    const int searchY = bar.searchField()->mapTo(&bar, QPoint()).y();
    const int typesY = bar.typeSegment()->mapTo(&bar, QPoint()).y();
    QCOMPARE(bar.isOneLine(), oneLine);
    // The type segment shares the search field's line when it starts above the field's bottom
    // edge. With a field at y = 10 and 40 high, a segment at 10 is beside it (10 < 50), while one
    // at 60 is on the next line.
    QCOMPARE(typesY < searchY + bar.searchField()->height(), oneLine);
    // The end date keeps level with the type segment in both layouts: when the bar wraps, they
    // move down together.
    QCOMPARE(bar.dateToButton()->mapTo(&bar, QPoint()).y() == typesY, true);
  }

  // A fraction is padded to two decimals, so 79.9 reads "79.90", while a whole amount has no
  // decimals and gets a thousands separator.
  void shouldShowABalanceWithItsCents() {
    QCOMPARE(CustomersTableModel::balanceText(79.9), QStringLiteral("79.90"));
    QCOMPARE(CustomersTableModel::balanceText(81.19), QStringLiteral("81.19"));
    QCOMPARE(CustomersTableModel::balanceText(1500), QStringLiteral("1,500"));
  }

  // No value is set on the segment, so the first one counts as chosen. Clicking it must stay
  // silent; clicking the third reports its type once.
  void shouldSwitchTypeOnlyToAnotherSegment() {
    QStringList asked;
    TypeSegment segment({"All Customers", "Prescription Customers", "Repairing Customers"},
                        [&asked](const QString& type) { asked << type; });
    segment.resize(segment.sizeHint());
    segment.show();
    QVERIFY(QTest::qWaitForWindowExposed(&segment));

    QTest::mouseClick(&segment, Qt::LeftButton, {}, segment.segmentRect(0).center().toPoint());
    QVERIFY(asked.isEmpty());
    QTest::mouseClick(&segment, Qt::LeftButton, {}, segment.segmentRect(2).center().toPoint());
    QCOMPARE(asked, QStringList{"Repairing Customers"});
  }

  // The last row keeps a day although the birthday filter is "All", so the chip must depend on the
  // filter and not on the day. Its gender matches no choice, and the pill must then show its bare
  // title.
  void shouldShowEachFilterAsTheRegisterGivesIt_data() {
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<bool>("chipShown");
    QTest::addColumn<QString>("chipText");
    QTest::addColumn<QString>("genderPill");

    QTest::newRow("a custom birthday, no day yet")
        << "Custom Date" << QDate() << "Female" << true << "Pick a birthday" << "Gender: Female";
    QTest::newRow("a custom birthday on a day")
        << "Custom Date" << QDate(1990, 3, 5) << "All" << true << "5 March" << "Gender";
    QTest::newRow("all birthdays, a gender outside the choices")
        << "All" << QDate(1990, 3, 5) << "Unknown" << false << "" << "Gender";
  }

  void shouldShowEachFilterAsTheRegisterGivesIt() {
    QFETCH(QString, birthday);
    QFETCH(QDate, day);
    QFETCH(QString, gender);
    QFETCH(bool, chipShown);
    QFETCH(QString, chipText);
    QFETCH(QString, genderPill);
    FiltersBar bar(quietHandlers());
    FiltersBar::Inputs inputs;
    inputs.customerType = "All Customers";
    inputs.birthday = birthday;
    // A QDate column cannot hold "no day", so the data uses an invalid QDate() for it, turned here
    // into an empty optional.
    inputs.birthdayDay = day.isValid() ? std::optional(day) : std::nullopt;
    inputs.gender = gender;
    inputs.fulfillment = inputs.status = "All";
    inputs.balance = "All Accounts";
    bar.setInputs(inputs);

    // The bar is not shown in this test, so isVisible() would be false for each child.
    // isVisibleTo() tells whether the button would appear if the bar did.
    QCOMPARE(bar.birthdayDayButton()->isVisibleTo(&bar), chipShown);
    if (chipShown) {
      QCOMPARE(bar.birthdayDayButton()->text(), chipText);
    }
    // The first pill is the gender one. Of the three genders in the data only "Female" is a real
    // narrowing; "All" and "Unknown" must both leave the pill inactive.
    QCOMPARE(bar.pills().at(0)->text(), genderPill);
    QCOMPARE(bar.pills().at(0)->isActive(), gender == "Female");
  }

  // Unlike TypeSegment, the pill also reports a pick of the value it already has: "Male" is set
  // and bold, and triggering it still reaches the callback.
  void shouldHandOnEveryPickOfAPill() {
    QStringList picked;
    FilterPill pill(ui::Icon::Users, "cs_gender", {"All", "Male", "Female", "Other"}, "All",
                    [&picked](const QString& value) { picked << value; });
    pill.setValue("Male");
    // The call has to return with the menu still open. A blocking menu would stop the test here,
    // before it could trigger any entry.
    pill.showMenu();
    const QList<QAction*> entries = pill.menu()->actions();
    QCOMPARE(entries.size(), 4);
    QVERIFY(entries.at(1)->font().bold());
    entries.at(1)->trigger();
    entries.at(3)->trigger();
    QCOMPARE(picked, (QStringList{"Male", "Other"}));
    pill.menu()->close();
  }

  // "z" is selected but lies outside the page of a, b and c, so it must not appear in the calls.
  // In the first row "a" is already selected and is still reported with true, along with the
  // others; in the second the whole page is selected, so its three rows are reported with false.
  void shouldSelectOrDeselectThePageOnly_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<Selection>("calls");
    QTest::newRow("some selected: the whole page")
        << QStringList{"a", "z"} << Selection{{"a", true}, {"b", true}, {"c", true}};
    QTest::newRow("all selected: only this page goes")
        << QStringList{"a", "b", "c", "z"} << Selection{{"a", false}, {"b", false}, {"c", false}};
  }

  // The table does not change the selection itself: it reports one call per row, in page order,
  // and the selected ids come in through Inputs.
  void shouldSelectOrDeselectThePageOnly() {
    QFETCH(QStringList, selected);
    QFETCH(Selection, calls);
    Selection made;
    CustomersTable table;
    CustomersTable::Inputs inputs = pageOfThree("All Customers");
    inputs.selectedIds = {selected.begin(), selected.end()};
    inputs.onSelect = [&made](const QString& id, bool on) { made.append({id, on}); };
    table.setInputs(inputs);
    table.resize(1300, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    // Section 0 is the head of the tick boxes, and a click on it acts on the whole page.
    QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {}, headCentre(table, 0));

    QCOMPARE(made, calls);
  }

  // Sort keys are numbers apart from the column positions: 5 goes with the date, 2 with the serial
  // and 0 with the name. A click on the sorted column reverses the direction, so 5 descending
  // becomes 5 ascending. Another column starts ascending, and so does the date when the current
  // key is 9, which matches no column.
  void shouldAskForTheSortOfAClickedHead_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("askedKey");
    QTest::addColumn<bool>("askedAscending");

    const int date = int(CustomersTableModel::Column::Date);
    const int name = int(CustomersTableModel::Column::Name);
    const int serial = int(CustomersTableModel::Column::Serial);
    QTest::newRow("the date again, the other way") << 5 << false << date << 5 << true;
    QTest::newRow("another column starts ascending") << 5 << false << name << 0 << true;
    QTest::newRow("the serial again") << 2 << true << serial << 2 << false;
    QTest::newRow("an unknown key: the date ascending") << 9 << false << date << 5 << true;
  }

  void shouldAskForTheSortOfAClickedHead() {
    QFETCH(int, key);
    QFETCH(bool, ascending);
    QFETCH(int, clicked);
    QFETCH(int, askedKey);
    QFETCH(bool, askedAscending);
    QList<std::pair<int, bool>> asked;
    CustomersTable table;
    CustomersTable::Inputs inputs = pageOfThree("Repairing Customers");
    inputs.sortKey = key;
    inputs.sortAscending = ascending;
    inputs.onSort = [&asked](int k, bool up) { asked.append({k, up}); };
    table.setInputs(inputs);
    table.resize(1300, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const int section = sectionOf(table, CustomersTableModel::Column(clicked));
    // The arrow stands over the column of the current key. In this data that is the date for 5 and
    // the serial for 2; key 9 gives -1, no arrow at all.
    QCOMPARE(table.header()->arrowSection(),
             key == 5 ? sectionOf(table, CustomersTableModel::Column::Date)
                      : key == 2 ? sectionOf(table, CustomersTableModel::Column::Serial) : -1);
    QCOMPARE(table.model()->columnAt(table.model()->columnCount() - 1), CustomersTableModel::Column::Actions);

    QTest::mouseClick(table.header()->viewport(), Qt::LeftButton, {}, headCentre(table, section));

    // Comparing the whole list also proves that one click asks for one sort.
    QCOMPARE(asked, (QList<std::pair<int, bool>>{{askedKey, askedAscending}}));
  }

  // A pick shows at once, before any new rows arrive, and lasts while the table is given copies of
  // the same rows. It goes when the rows are built anew, even with equal values, so a change that
  // was not taken does not stay on screen.
  void shouldShowAPickedStatusUntilTheRowsComeAgain() {
    QList<std::pair<QString, QString>> changes;
    CustomersTable table;
    const std::vector<CustomerItem> shown = threeRows();
    // Hands over a complete set of Inputs each time, because setInputs() takes the whole state and
    // not a difference.
    const auto give = [&](const std::vector<CustomerItem>& rows, std::set<QString> selected = {}) {
      CustomersTable::Inputs inputs = pageOfThree("All Customers");
      inputs.customers = rows;
      inputs.selectedIds = std::move(selected);
      inputs.statuses = {"pending", "completed", "cancelled"};
      inputs.onStatusChange = [&changes](const CustomerItem& row, const QString& status) {
        changes.append({row.id, status});
      };
      table.setInputs(inputs);
    };
    give(shown);
    QCOMPARE(table.model()->shownStatus(0), QStringLiteral("pending"));  // "ready" waits as pending

    // The stored status is "ready" but the shown one is "pending". Picking what is already shown
    // counts as no change, so nothing is reported.
    table.pickStatus("a", "pending");
    QVERIFY(changes.isEmpty());
    table.pickStatus("a", "completed");
    QCOMPARE(changes, (QList<std::pair<QString, QString>>{{"a", "completed"}}));
    QCOMPARE(table.model()->shownStatus(0), QStringLiteral("completed"));

    give(shown, {"b"});  // a box ticked: the same rows, still the pick
    QCOMPARE(table.model()->shownStatus(0), QStringLiteral("completed"));
    give(threeRows());  // the register's rows read again, the change not taken
    QCOMPARE(table.model()->shownStatus(0), QStringLiteral("pending"));
  }

  // A pick must follow the customer's id and not the row number, since another customer may by
  // then stand in that row.
  void shouldGiveAPickOnlyToTheRowItsMenuWasOpenedOn() {
    // The menu stays open while the page changes under it: a search, a refresh, a deletion.
    QList<std::pair<QString, QString>> changes;
    CustomersTable table;
    const auto give = [&](std::vector<CustomerItem> rows) {
      CustomersTable::Inputs inputs = pageOfThree("All Customers");
      inputs.customers = std::move(rows);
      inputs.statuses = {"pending", "completed", "cancelled"};
      inputs.onStatusChange = [&changes](const CustomerItem& row, const QString& status) {
        changes.append({row.id, status});
      };
      table.setInputs(inputs);
    };
    // Clicks the status cell of row 0 and returns the menu this opens, or null if none did. The
    // search has no upper limit, so the table must have a status column. visualRect() gives
    // viewport coordinates, hence the click on the viewport.
    const auto openMenuOnFirstRow = [&] {
      int statusColumn = 0;
      while (table.model()->columnAt(statusColumn) != CustomersTableModel::Column::Status) {
        ++statusColumn;
      }
      const QRect cell = table.view()->visualRect(table.model()->index(0, statusColumn));
      QTest::mouseClick(table.view()->viewport(), Qt::LeftButton, {}, cell.center());
      return table.findChild<QMenu*>();
    };
    table.resize(1400, 600);
    table.show();
    std::vector<CustomerItem> rows = threeRows();

    give(rows);
    QMenu* menu = openMenuOnFirstRow();
    QVERIFY(menu);
    std::reverse(rows.begin(), rows.end());  // read again in another order: "a" is last now
    give(rows);
    // Entry 1 is "completed", in the order of inputs.statuses. The menu was opened on "a", now at
    // row 2, so that row changes while row 0, now "c", stays pending.
    menu->actions().at(1)->trigger();
    QCOMPARE(changes, (QList<std::pair<QString, QString>>{{"a", "completed"}}));
    QCOMPARE(table.model()->shownStatus(2), QStringLiteral("completed"));
    QCOMPARE(table.model()->shownStatus(0), QStringLiteral("pending"));
    menu->close();
    // Waits until the closed menu is really gone, as findChild() could otherwise return it in
    // place of the next one.
    QTRY_VERIFY(!table.findChild<QMenu*>());

    changes.clear();
    menu = openMenuOnFirstRow();  // on "c"
    QVERIFY(menu);
    give({threeRows().at(1)});   // the page shrank to "b"
    // "c" is no longer on the page, so the pick is dropped: nothing is reported, and "b", now in
    // the row the menu was opened on, keeps its status.
    menu->actions().at(2)->trigger();
    QVERIFY(changes.isEmpty());
    QCOMPARE(table.model()->shownStatus(0), QStringLiteral("pending"));
  }

  // Next is expected while the last row is below the total: 20 of 25 allows it, 25 of 25 does not.
  // Previous is expected on any page after the first.
  void shouldOfferOnlyThePagesThatExist_data() {
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    QTest::newRow("nothing") << qint64{0} << qint64{0} << qint64{0} << 0 << false << false;
    QTest::newRow("11 to 20 of 25") << qint64{11} << qint64{20} << qint64{25} << 1 << true << true;
    QTest::newRow("21 to 25 of 25") << qint64{21} << qint64{25} << qint64{25} << 2 << true << false;
    QTest::newRow("the first page") << qint64{1} << qint64{10} << qint64{25} << 0 << false << true;
  }

  void shouldOfferOnlyThePagesThatExist() {
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(qint64, total);
    QFETCH(int, pageIndex);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    CustomersTable table;
    CustomersTable::Inputs inputs;
    inputs.totalCount = total;
    inputs.firstRowNumber = first;
    inputs.lastRowNumber = last;
    inputs.pageIndex = pageIndex;
    inputs.onPrevPage = [] {};
    inputs.onNextPage = [] {};
    table.setInputs(inputs);
    const RegisterPageBar* bar = table.pageBar();
    // The labels carry invisible left-to-right marks, which are stripped so that the plain text
    // can be compared. With no rows the label reads "Showing 0–0 of 0".
    QCOMPARE(l10n::withoutLeftToRightMarks(bar->rangeLabel()->text()),
             QStringLiteral("Showing %1–%2 of %3").arg(first).arg(last).arg(total));
    // The index counts from 0 and the label from 1, so index 2 reads "Page 3".
    QCOMPARE(l10n::withoutLeftToRightMarks(bar->pageLabel()->text()), QStringLiteral("Page %1").arg(pageIndex + 1));
    QCOMPARE(bar->previousButton()->isEnabled(), previous);
    QCOMPARE(bar->nextButton()->isEnabled(), next);
    // No customers are given in any of these rows, so the empty state shows even where the total
    // is 25: it depends on the rows and not on the count.
    QCOMPARE(table.showsEmptyState(), true);
  }

  // A page taller than the table: the range names the rows in view, at least half of
  // each, and follows the scrolling.
  void shouldSayTheRowsTheTableShows_data() {
    QTest::addColumn<int>("height");
    // The row counts in these names are approximate. The test measures which rows are in view, so
    // font or row height may differ between machines.
    QTest::newRow("about nine rows") << 700;
    QTest::newRow("about four rows") << 380;
  }
  void shouldSayTheRowsTheTableShows() {
    QFETCH(int, height);
    CustomersTable table;
    CustomersTable::Inputs inputs;
    // Ten rows numbered 11 to 20, the second page of 25, so that a label counting from 1 instead
    // of from the page's first row would fail.
    for (int number = 11; number <= 20; ++number) {
      const std::string id = std::to_string(number);
      inputs.customers.push_back(rowOf({{"id", id}, {"name", "Customer " + id}}));
    }
    inputs.totalCount = 25;
    inputs.firstRowNumber = 11;
    inputs.lastRowNumber = 20;
    inputs.pageIndex = 1;
    table.setInputs(inputs);
    table.resize(1300, height);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QTableView* view = table.view();
    QVERIFY(view->verticalScrollBar()->maximum() > 0);  // not every row fits

    // Works out the expected rows independently of the label. A row counts when its vertical
    // centre lies inside the viewport, which means at least half of it shows; x = 1 merely keeps
    // the point inside sideways. Row 0 is number 11, so row 3 is 14.
    const auto rowsInView = [view] {
      QList<qint64> numbers;
      for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        if (view->viewport()->rect().contains(QPoint(1, rect.center().y()))) {
          numbers.append(11 + row);
        }
      }
      return numbers;
    };
    const auto range = [&table] { return l10n::withoutLeftToRightMarks(table.pageBar()->rangeLabel()->text()); };
    // Checks both ends of the scroll range. The label is read right after setValue(), with no
    // waiting, so it has to be updated during the scroll itself.
    for (const int position : {0, view->verticalScrollBar()->maximum()}) {
      view->verticalScrollBar()->setValue(position);
      const QList<qint64> shown = rowsInView();
      QVERIFY(!shown.isEmpty() && shown.size() < 10);
      QCOMPARE(range(), QStringLiteral("Showing %1–%2 of 25").arg(shown.first()).arg(shown.last()));
    }
  }

  // Two letters must not search, the third must, and the typing must lead to a single request.
  void shouldSearchFromTheThirdLetterOnce() {
    SearchCustomerScreen screen({fixture_->api()});
    screen.resize(1400, 900);
    screen.show();
    // The deliveries due today are read beside the first page, once.
    QTRY_COMPARE(pageRequests().size(), 1);
    QTRY_COMPARE(fixture_->registerRequests().size(), 2);
    QTRY_VERIFY(!screen.model()->isLoading());
    QLineEdit* editor = screen.filtersBar()->searchField()->editor();

    QTest::keyClicks(editor, "am");
    // That no request comes cannot be polled for, so the test waits a fixed time and counts again.
    // The second such wait, after the search, would catch a repeated request.
    QTest::qWait(800);
    QCOMPARE(pageRequests().size(), 1);
    QTest::keyClicks(editor, "i");
    // Still waiting for the typing to pause; asked of the wait itself, as a busy machine may
    // take longer than the wait between two lines of this test.
    QVERIFY(screen.model()->isSearchPending());
    QTRY_COMPARE(pageRequests().size(), 2);
    QTest::qWait(800);

    const QStringList requests = pageRequests();
    QCOMPARE(requests.size(), 2);
    // The search starts again at page 1. The closing "&" keeps page=10 and the like from matching.
    QVERIFY2(requests.at(1).contains("q=ami&page=1&"), qPrintable(requests.at(1)));
  }

  // Not on paging or filtering: the due list is read when the register opens and after a refresh.
  void shouldReadTheDueDeliveriesAtStartAndAfterEachRefresh() {
    SearchCustomerScreen screen({fixture_->api()});
    screen.show();
    // Whatever the register read besides its pages is a due read: after opening there are 2
    // requests, 1 of them a page, which leaves 1.
    const auto dueReads = [this] { return fixture_->registerRequests().size() - pageRequests().size(); };
    QTRY_COMPARE(dueReads(), qsizetype{1});
    QTRY_VERIFY(!screen.model()->isLoading());

    screen.model()->nextPage();
    QTRY_VERIFY(!screen.model()->isLoading());
    // Gives a stray due read time to arrive before the count is compared.
    QTest::qWait(200);
    QCOMPARE(dueReads(), qsizetype{1});

    screen.model()->refresh();
    QTRY_COMPARE(dueReads(), qsizetype{2});
  }

  // A repair job completed from its row, as the user picks it: the row at once, then the
  // write and the sale of what was owed.
  void shouldCompleteARowPickedInTheTable() {
    SearchCustomerScreen screen({fixture_->api()});
    screen.resize(1440, 900);
    screen.show();
    screen.model()->setCustomerType(QStringLiteral("Repairing Customers"));
    // The first row's type is checked too, because rows of the earlier type may still be there
    // when loading looks finished.
    QTRY_VERIFY(!screen.model()->isLoading() && !screen.model()->rows().empty() &&
                screen.model()->rows().front().type == "repairing");
    const std::vector<CustomerItem>& rows = screen.model()->rows();
    const auto owing = std::find_if(rows.begin(), rows.end(), [](const CustomerItem& row) {
      return row.status == "pending" && row.balance > 0;
    });
    QVERIFY(owing != rows.end());
    // Both values are copied before the pick, since completing the row sets its balance to 0 and
    // the sale must be compared with what was owed before.
    const QString id = owing->id;
    const double balance = owing->balance;

    screen.table()->pickStatus(id, QStringLiteral("completed"));

    // Read without waiting: the model must show the new status and the cleared balance before the
    // backend has answered.
    QCOMPARE(screen.model()->rowWithId(id)->status, QStringLiteral("completed"));
    QCOMPARE(screen.model()->rowWithId(id)->balance, 0.0);
    Json sales = Json::array();
    // The lambda runs again at each poll, so it empties the list first; otherwise the same sale
    // would be counted once per poll. The list lives outside so that the checks below can read the
    // sale found.
    QTRY_VERIFY([&] {
      sales = Json::array();
      for (const Json& request : fixture_->backend().receivedRequests()) {
        if (request.at("path") == "/api/sales") {
          sales.push_back(Json::parse(request.at("body").get<std::string>()));
        }
      }
      return sales.size() == 1;
    }());
    QCOMPARE(sales.at(0).at("amount"), balance);
    QCOMPARE(sales.at(0).at("type"), "repairing");
  }

  // Each language gets five rows: both types at both widths, and one search without results at
  // 1440. The widths lie on either side of the 1180 limit, so 1440 is named wide and 1100 narrow.
  void shouldLookRightInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("search");
    for (const QString language : {"en", "ar"}) {
      for (const int width : {1440, 1100}) {
        const QString size = width > 1180 ? "wide" : "narrow";
        QTest::addRow("%s all %s", qPrintable(language), qPrintable(size))
            << language << "All Customers" << width << QString();
        QTest::addRow("%s repairs %s", qPrintable(language), qPrintable(size))
            << language << "Repairing Customers" << width << QString();
      }
      QTest::addRow("%s empty", qPrintable(language)) << language << "All Customers" << 1440 << "nobody-at-all";
    }
  }

  // At the largest zoom the bar wraps and the table scrolls, and nothing is cut off.
  void shouldStayWholeAtTheLargestZoom() {
    // The zoom is global. The inner block destroys the screen before the zoom goes back to 1.0.
    Look::setZoom(1.5);
    {
      SearchCustomerScreen screen({fixture_->api()});
      screen.resize(1440, 960);
      screen.show();
      QVERIFY(QTest::qWaitForWindowExposed(&screen));
      QTRY_VERIFY(!screen.model()->isLoading() && screen.model()->total() > 0);
      QTRY_VERIFY(!screen.showsSpinner());
      // At zoom 1.5 a width of 1440 has the room of 1440 / 1.5 = 960, under the 1180 limit, so the
      // bar must wrap although it would fit on one line at zoom 1.
      QVERIFY(!screen.filtersBar()->isOneLine());
      QVERIFY(screen.filtersBar()->geometry().right() <= screen.width());
      QVERIFY(!saveScreenshot(&screen, "customer_register_en_zoom_150").isEmpty());
    }
    Look::setZoom(1.0);
  }

  void shouldLookRightInEnglishAndArabic() {
    QFETCH(QString, language);
    QFETCH(QString, type);
    QFETCH(int, width);
    QFETCH(QString, search);
    // Language and direction are set before the screen is built, and are restored after the inner
    // block has destroyed it.
    QVERIFY(Localizer::instance().load(language));
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    {
      SearchCustomerScreen screen({fixture_->api()});
      screen.resize(width, 960);
      screen.show();
      QVERIFY(QTest::qWaitForWindowExposed(&screen));
      QTRY_VERIFY(!screen.model()->isLoading() && screen.model()->total() > 0);
      // Ticks the second row so that a selection exists before the type is switched; the first
      // page must hold at least two rows.
      screen.model()->select(screen.model()->rows().at(1).id, true);
      screen.model()->setCustomerType(type);
      if (!search.isEmpty()) {
        screen.model()->setSearchText(search);
      }
      // A search starts after a pause, so isLoading() may still be false from the previous read.
      // Waiting for the rows to be empty as well makes sure that the search's own answer has
      // arrived.
      QTRY_VERIFY_WITH_TIMEOUT(!screen.model()->isLoading() && (search.isEmpty() || screen.model()->rows().empty()),
                               3000);
      QTRY_VERIFY(!screen.showsSpinner());
      QCOMPARE(screen.table()->showsEmptyState(), !search.isEmpty());
      QTest::qWait(200);  // the type switch's slide
      // The parts give one picture per data row, for example customer_register_ar_repairs_narrow
      // or customer_register_en_all_empty.
      const QString name = QStringLiteral("customer_register_%1_%2_%3")
                               .arg(language, type == "All Customers" ? "all" : "repairs",
                                    search.isEmpty() ? (width > 1180 ? "wide" : "narrow") : "empty");
      QVERIFY(!saveScreenshot(&screen, name).isEmpty());
    }
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  // The demo shop as a new user first sees its register: every spelling of a status read
  // as one, orders and repair jobs together.
  void shouldShowTheDemoShopsRegister_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  // Runs against a second backend of its own, filled with demo data, instead of the fixture's. The
  // address, the session token and the shop id are all switched before the screen is built.
  void shouldShowTheDemoShopsRegister() {
    QFETCH(QString, language);
    BackendProcess demo({QStringLiteral("--seed-demo")});
    QVERIFY(demo.isRunning());
    // Kept so that the fixture's address can be put back at the end for the tests that follow.
    const QByteArray fixtureUrl = qgetenv("ZZ_API_BASE_URL");
    qputenv("ZZ_API_BASE_URL", demo.baseUrl().toString().toUtf8());
    ApiService api;
    SessionToken::set(demo.createToken("demo-owner", "demo-owner", "owner"));
    SettingsStore::instance().set(keys::shopId, QStringLiteral("demo-owner"));
    QVERIFY(Localizer::instance().load(language));
    QApplication::setLayoutDirection(Localizer::instance().layoutDirection());
    {
      SearchCustomerScreen screen({api});
      screen.resize(1440, 960);
      screen.show();
      QVERIFY(QTest::qWaitForWindowExposed(&screen));
      QTRY_VERIFY(!screen.model()->isLoading() && screen.model()->total() > 0);
      QCOMPARE(screen.model()->total(), qint64{18});
      // A page of 20 holds all 18 customers, so the statuses collected below cover the whole shop
      // and not just its first page.
      screen.model()->setPageSize(20);
      QTRY_VERIFY(!screen.model()->isLoading() && screen.model()->rows().size() == 18);
      QSet<QString> statuses;
      for (const CustomerItem& row : screen.model()->rows()) {
        statuses << row.status;
      }
      // A set ignores order and repeats: it proves that these five spellings occur and no others.
      // This is the model's stored status, where "ready" stays distinct, unlike the table's
      // shownStatus().
      QCOMPARE(statuses, (QSet<QString>{"pending", "completed", "ready", "cancelled", "in progress"}));
      QVERIFY(!saveScreenshot(&screen, "customer_register_demo_" + language).isEmpty());
    }
    qputenv("ZZ_API_BASE_URL", fixtureUrl);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

 private:
  // The register's reads of its page, without those of the deliveries due today.
  QStringList pageRequests() {
    // A read of the due deliveries is recognised by its limit=150, so a test must not use a page
    // size of 150, or its pages would be dropped here too. The filtering works on a local copy.
    QStringList page = fixture_->registerRequests();
    page.removeIf([](const QString& request) { return request.contains("limit=150"); });
    return page;
  }

  // Shared by all the tests: created in initTestCase(), reset before each test and destroyed in
  // cleanupTestCase(), while the application object still exists.
  std::unique_ptr<RegisterFixture> fixture_;
};

// Locals are destroyed in reverse order, so the private folders exist before QApplication starts
// and outlast it. qExec() returns the number of failed tests, so 0 means success.
ZZ_TEST_ENTRY(register_screen_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  RegisterScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_screen_test.moc"
