// The audit's list element: which rows a search and a sort leave visible and in what
// order, the page clamped to a list that shrank, the export records, the CSV's bytes,
// the workbook as LibreOffice reads it, a failed export that leaves nothing behind, the
// load-more guard, taps that carry the row itself, and the look in English and Arabic.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "chosen_file_dialogs.h"
#include "core/json_values.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screenshot.h"
#include "services/export/excel_row.h"
#include "spreadsheet_read_back.h"
#include "test_entries.h"
#include "translated_text.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_pager.h"
#include "widgets/app_table_view.h"

namespace {

using Json = nlohmann::ordered_json;

// A row without an id gives an empty string, but an id that isn't text makes value() throw, so
// rows here always carry text ids.
QString auditTableId(const Json& row) { return QString::fromStdString(row.value("id", std::string())); }

// Keeps the order of the rows, so comparing two id lists checks the sort as well as which rows are
// there.
QStringList auditTableIds(const QList<Json>& rows) {
  QStringList ids;
  for (const Json& row : rows) {
    ids << auditTableId(row);
  }
  return ids;
}

// A name, an amount shown with a currency mark, a status drawn as a pill with an approve
// button on flagged rows, and notes.
QList<AuditColumn> auditTableColumns(QStringList* approved = nullptr) {
  // The tests address these columns by index: 0 name, 1 amount, 2 status, 3 notes. A new column
  // belongs at the end unless those numbers change too. The action handler keeps the approved
  // pointer, so the list must outlive the table.
  return {
      {.key = QStringLiteral("name"), .labelKey = QStringLiteral("name")},
      {.key = QStringLiteral("amount"),
       .labelKey = QStringLiteral("amount"),
       .numeric = true,
       .format =
           [](const Json& row) {
             // The screen shows "-" for null and "Rs 3" for 3, while sorting and exporting work on
             // the raw value. The gap between the two is what several tests check.
             const Json& amount = json_values::member(row, "amount");
             return amount.is_null() ? QStringLiteral("-") : QStringLiteral("Rs ") + json_values::textForm(amount);
           }},
      {.key = QStringLiteral("status"),
       .labelKey = QStringLiteral("status"),
       .cell =
           [](const Json& row) {
             // Only the exact text "flagged" gives the red pill with its button; any other status,
             // or none, is green without actions. The cell sets no text of its own.
             const bool flagged = row.value("status", std::string()) == "flagged";
             return std::optional(AuditCell{.color = flagged ? 0xFFDC2626 : 0xFF059669,
                                            .actions = flagged ? QStringList{QStringLiteral("approve")}
                                                               : QStringList()});
           },
       .actions = {{QStringLiteral("approve"), ui::Icon::Check, 0xFF059669, QStringLiteral("status")}},
       .onAction =
           [approved](const Json& row, const QString& action) {
             // Tests that don't watch for approvals pass no list. With one, a tap on row b's
             // button is recorded as "approve:b".
             if (approved != nullptr) {
               approved->append(action + u':' + auditTableId(row));
             }
           }},
      // Held in order with left-to-right marks, as times and amounts are on screen.
      {.key = QStringLiteral("notes"),
       .labelKey = QStringLiteral("notes"),
       .format = [](const Json& row) { return l10n::leftToRight(json_values::textOrEmpty(row["notes"])); }},
  };
}

// The amount is a Json value rather than a number, so that one column can hold numbers, texts and
// null.
Json auditTableRow(const char* id, const char* name, Json amount, const char* status, const char* notes) {
  return Json{{"id", id}, {"name", name}, {"amount", std::move(amount)}, {"status", status}, {"notes", notes}};
}

// Each row brings edge cases: mixed letter case in the names, a number kept as text, a comma with
// quotes, a missing amount, and texts starting with "=" or "-". Many expected results below are
// worked out from these four rows, so changing one changes them too.
Json auditTableSample() {
  return Json::array({auditTableRow("a", "apple", "12.5", "ok", "first"),
                      auditTableRow("b", "Banana", 3, "flagged", "second, with \"quotes\""),
                      auditTableRow("c", "cherry", nullptr, "ok", "=SUM(A1:A2)"),
                      auditTableRow("d", "Date", "=1+2", "flagged", "-")});
}

// Ids run from "1" to the count, so an id tells the row's place in the list. The temporary text
// behind c_str() lives until push_back is done, and the row has copied it by then.
Json auditTableNumbered(int count) {
  Json rows = Json::array();
  for (int index = 1; index <= count; ++index) {
    rows.push_back(auditTableRow(std::to_string(index).c_str(), "row", index, "ok", ""));
  }
  return rows;
}

// The floating messages a window shows now.
QList<FloatingMessage*> auditTableMessages(QWidget* window) { return window->findChildren<FloatingMessage*>(); }

}  // namespace

// Qt Test runs each private slot as a test, once per row where a matching _data slot exists. Every
// test builds its own table, but the language, the zoom and the layout direction belong to the
// whole application, so a test that changes them has to put them back.
class AuditDataTableTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. English has to be loaded because the CSV and workbook tests
  // compare headings such as "Name" literally.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldShowTheRowsTheSearchFinds_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("no search: every row in the owner's order") << QString() << QStringList{"a", "b", "c", "d"};
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("any letter case, blanks around") << QStringLiteral("  BAN ") << QStringList{"b"};
    // Row b's amount is the number 3, shown as "Rs 3". The raw value holds no "rs", so only a
    // search in the formatted text can find it.
    QTest::newRow("the formatted amount, not the raw value") << QStringLiteral("rs 3") << QStringList{"b"};
    // Row c matches through its null amount, shown as "-", and row d through its notes, which are
    // "-" themselves.
    QTest::newRow("a dash shown for no amount") << QStringLiteral("-") << QStringList{"c", "d"};
    QTest::newRow("a pill column's text") << QStringLiteral("flagged") << QStringList{"b", "d"};
    QTest::newRow("nothing matches") << QStringLiteral("zebra") << QStringList();
  }

  void shouldShowTheRowsTheSearchFinds() {
    QFETCH(QString, search);
    QFETCH(QStringList, ids);
    AuditDataTable table(auditTableColumns(), {.emptyKey = QStringLiteral("notes")});
    table.setRows(auditTableSample(), false);
    // The rows are read straight after this call, so the search has to take effect at once,
    // without a turn of the event loop.
    table.setSearchText(search);
    QCOMPARE(auditTableIds(table.visibleRows()), ids);
  }

  void shouldSortByTheTappedColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QStringList>("ids");
    // Amounts: the text 12.5, the number 3, null and the text "=1+2"; the last two count as 0.
    QTest::newRow("numbers ascending, null and a non-number as 0 in their order")
        << 1 << 1 << QStringList{"c", "d", "b", "a"};
    // The order is 12.5, 3, 0, 0. Rows c and d tie and stay in the owner's order in both
    // directions, so this is not the ascending list reversed, which would end in d, c.
    QTest::newRow("numbers descending") << 1 << 2 << QStringList{"a", "b", "c", "d"};
    // Comparing character codes would put the capitals first and give b, d, a, c.
    QTest::newRow("text without regard to case") << 0 << 1 << QStringList{"a", "b", "c", "d"};
    QTest::newRow("text descending") << 0 << 2 << QStringList{"d", "c", "b", "a"};
    QTest::newRow("a third tap ascends again") << 0 << 3 << QStringList{"a", "b", "c", "d"};
    // "flagged" comes before "ok", and within each status the owner's order stays: b, d, then a,
    // c.
    QTest::newRow("a pill column by its text") << 2 << 1 << QStringList{"b", "d", "a", "c"};
  }

  void shouldSortByTheTappedColumn() {
    QFETCH(int, column);
    QFETCH(int, taps);
    QFETCH(QStringList, ids);
    AuditDataTable table(auditTableColumns(), {});
    table.setRows(auditTableSample(), false);
    for (int tap = 0; tap < taps; ++tap) {
      // The first call sorts ascending and each further call on the same column turns the
      // direction round.
      table.sortBy(column);
    }
    QCOMPARE(auditTableIds(table.visibleRows()), ids);
    // A new list from the owner keeps the sort.
    table.setRows(auditTableSample(), false);
    QCOMPARE(auditTableIds(table.visibleRows()), ids);
  }

  void shouldClampThePageToTheRowsThereAre() {
    QWidget window;
    auto* table = new AuditDataTable(auditTableColumns(), {}, &window);
    auto* pager = table->findChild<AppPager*>();
    QVERIFY(pager);

    // A page holds 25 rows at first, so 26 rows make two pages with only row 26 on the second.
    // Page numbers count from 0, so setPage(1) asks for the second page.
    table->setRows(auditTableNumbered(26), false);
    QCOMPARE(table->pageCount(), 2);
    table->setPage(1);
    QCOMPARE(auditTableIds(table->pageRows()), QStringList{"26"});
    // First and last row are both 26 here. The numbers go in with left-to-right marks, so the
    // expected text needs the same marks to be equal.
    QCOMPARE(pager->rangeLabel()->text(), translated("pos_audit_page_info")
                                               .replace(QStringLiteral("{from}"), l10n::leftToRight("26"))
                                               .replace(QStringLiteral("{to}"), l10n::leftToRight("26"))
                                               .replace(QStringLiteral("{total}"), l10n::leftToRight("26")));
    QVERIFY(pager->previousButton()->isEnabled());
    QVERIFY(!pager->nextButton()->isEnabled());

    // Page 3 of 4, then a list of 10: page 1 of 1, both page buttons off.
    table->setRows(auditTableNumbered(100), false);
    table->setPage(2);
    QCOMPARE(table->pageShown(), 2);
    table->setRows(auditTableNumbered(10), false);
    QCOMPARE(table->pageShown(), 0);
    QCOMPARE(table->pageCount(), 1);
    QCOMPARE(table->pageRows().size(), 10);
    QVERIFY(!pager->previousButton()->isEnabled());
    QVERIFY(!pager->nextButton()->isEnabled());

    // A page asked beyond the end shows the last; a search or a new page size goes back
    // to the first.
    table->setRows(auditTableNumbered(120), false);
    // 120 rows at 25 a page make five pages, so the last is page 4 with the remaining 20 rows.
    table->setPage(9);
    QCOMPARE(table->pageShown(), 4);
    QCOMPARE(table->pageRows().size(), 20);
    // 120 rows at 50 a page make three pages.
    table->setPageSize(50);
    QCOMPARE(table->pageShown(), 0);
    QCOMPARE(table->pageCount(), 3);
    table->setPage(2);
    // Every row is named "row", so the search hides nothing and page 2 would still exist. The
    // return to page 0 therefore comes from the search itself and not from clamping.
    table->setSearchText(QStringLiteral("row"));
    QCOMPARE(table->pageShown(), 0);
    // A size of 30 is not accepted, and the table stays at 50.
    table->setPageSize(30);
    QCOMPARE(table->pageSize(), 50);

    // No visible row: no pager, the empty state, no export.
    table->setSearchText(QStringLiteral("zebra"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!pager->isVisibleTo(&window));
    QVERIFY(!table->findChild<KitButton*>(QStringLiteral("auditExportCsv"))->isEnabled());
    QVERIFY(!table->findChild<KitButton*>(QStringLiteral("auditExportExcel"))->isEnabled());
  }

  void shouldExportRawNumbersAndShownTexts() {
    AuditDataTable table(auditTableColumns(), {});
    table.setRows(auditTableSample(), false);
    // One tap sorts ascending by amount, giving c, d, b, a. That is why row 0 below is cherry, row
    // 2 is Banana and row 3 is apple.
    table.sortBy(1);
    const QList<ExcelRow> rows = table.exportRows();
    QCOMPARE(rows.size(), 4);
    // In the sort order; pills export their text, amounts their raw value.
    QList<QPair<QString, Json>> first;
    for (const auto& [key, value] : rows.at(0).cells()) {
      first.append({key, std::get<Json>(value)});
    }
    // The missing amount is exported as null and not as the "-" on screen, and the notes come
    // without the marks their column's format adds.
    const QList<QPair<QString, Json>> expected{{translated("name"), Json("cherry")},
                                               {translated("amount"), Json(nullptr)},
                                               {translated("status"), Json("ok")},
                                               {translated("notes"), Json("=SUM(A1:A2)")}};
    QCOMPARE(first, expected);
    QCOMPARE(std::get<Json>(rows.at(2).cells().at(1).second), Json(3));
    // The sample holds this amount as text, and the export doesn't turn it into a number.
    QCOMPARE(std::get<Json>(rows.at(3).cells().at(1).second), Json("12.5"));

    // Two headings that translate alike share one entry, the later column's value in it.
    QList<AuditColumn> twice = auditTableColumns();
    twice[3].labelKey = QStringLiteral("name");
    AuditDataTable shared(twice, {});
    shared.setRows(auditTableSample(), false);
    const ExcelRow record = shared.exportRows().at(0);
    // Four columns give three cells. The shared cell keeps the place of the name column but holds
    // row a's notes, "first", instead of "apple".
    QCOMPARE(record.cells().size(), std::size_t{3});
    QCOMPARE(record.cells().at(0).first, translated("name"));
    QCOMPARE(std::get<Json>(record.cells().at(0).second), Json("first"));
  }

  void shouldWriteTheCsvWithItsMarkQuotesAndGuard() {
    QTemporaryDir folder;
    // Declared before the window so that it is destroyed after it: the window owns the table, and
    // the table is given a pointer to these dialogs.
    ChosenFileDialogs dialogs;
    dialogs.path = folder.filePath(QStringLiteral("audit.csv"));
    QWidget window;
    auto* table = new AuditDataTable(auditTableColumns(),
                                     {.exportName = QStringLiteral("voids_and_edits"), .dialogs = &dialogs}, &window);
    table->setRows(auditTableSample(), false);
    table->exportCsv();
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests.at(0).suggestedName, QStringLiteral("voids_and_edits.csv"));

    // Opened directly after exportCsv returns, so the file must be complete by then. Only the
    // message is waited for further down.
    QFile file(*dialogs.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes start with the UTF-8 mark, and CRLF stands between the lines but not after the
    // last. A field with a comma or quotes is quoted and its inner quotes doubled, null is an
    // empty field, and a text starting with "=" or "-" gets an apostrophe in front so that a
    // spreadsheet doesn't run it as a formula.
    const QByteArray expected = QByteArrayLiteral("\xEF\xBB\xBF") + "Name,Amount,Status,Notes\r\n" +
                                "apple,12.5,ok,first\r\n" + "Banana,3,flagged,\"second, with \"\"quotes\"\"\"\r\n" +
                                "cherry,,ok,'=SUM(A1:A2)\r\n" + "Date,'=1+2,flagged,'-";
    QCOMPARE(file.readAll(), expected);
    QTRY_COMPARE(auditTableMessages(&window).size(), 1);
    const FloatingMessage* message = auditTableMessages(&window).at(0);
    QVERIFY(!message->isError());
    QVERIFY(message->text().contains(*dialogs.path));

    // A cancelled dialog writes and says nothing.
    dialogs.path.reset();
    table->exportCsv();
    QCOMPARE(dialogs.requests.size(), 2);
    // The wait gives a message that comes late the time to appear. The one still counted is from
    // the first export.
    QTest::qWait(50);
    QCOMPARE(auditTableMessages(&window).size(), 1);
  }

  void shouldLeaveNoFileWhenAnExportFails_data() {
    QTest::addColumn<bool>("workbook");
    QTest::newRow("csv") << false;
    QTest::newRow("xlsx") << true;
  }

  void shouldLeaveNoFileWhenAnExportFails() {
    QFETCH(bool, workbook);
    QTemporaryDir folder;
    // This folder is never created, so neither export has a place to write its file.
    const QString missing = folder.filePath(QStringLiteral("gone"));
    ChosenFileDialogs dialogs;
    dialogs.path = missing + QStringLiteral("/audit.csv");
    // The CSV export takes the chosen path and the workbook export the chosen folder, so both
    // point into the missing folder.
    dialogs.folder = missing;
    QWidget window;
    auto* table = new AuditDataTable(auditTableColumns(),
                                     {.exportName = QStringLiteral("audit"), .dialogs = &dialogs}, &window);
    table->setRows(auditTableSample(), false);
    workbook ? table->exportExcel() : table->exportCsv();
    QTRY_COMPARE(auditTableMessages(&window).size(), 1);
    const FloatingMessage* message = auditTableMessages(&window).at(0);
    QVERIFY(message->isError());
    QVERIFY(message->text().endsWith(translated("pos_audit_export_failed")));
    // Lists the parent folder with hidden entries included, so a temporary file left behind or a
    // newly made "gone" folder would fail the test too.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
  }

  void shouldWriteNumbersAsNumberCellsInTheWorkbook() {
    QTemporaryDir folder;
    ChosenFileDialogs dialogs;
    dialogs.folder = folder.path();
    QWidget window;
    auto* table = new AuditDataTable(auditTableColumns(),
                                     {.exportName = QStringLiteral("discount_leakage"), .dialogs = &dialogs}, &window);
    Json rows = auditTableSample();
    // Replaces the text "12.5" with a real number, so the first row can show that "Rs 10" on
    // screen becomes the number 10 in its cell.
    rows[0]["amount"] = 10;
    table->setRows(rows, false);
    table->exportExcel();
    const QString path = folder.filePath(QStringLiteral("discount_leakage.xlsx"));
    QVERIFY(QFile::exists(path));
    QTRY_COMPARE(auditTableMessages(&window).size(), 1);
    QVERIFY(!auditTableMessages(&window).at(0)->isError());

    // Text cells read back inside quotes and numbers without them, which is how the checks tell
    // the two apart. If the path is missing from the result the list is empty, and the size check,
    // one heading and four rows, stops the test before any at().
    const QList<QStringList> sheet = SpreadsheetReadBack::read({path}).value(path);
    QCOMPARE(sheet.size(), 5);
    QCOMPARE(sheet.at(0), (QStringList{"\"Name\"", "\"Amount\"", "\"Status\"", "\"Notes\""}));
    // 10 shown as "Rs 10" on screen is the number 10; text stays text, formulas too.
    QCOMPARE(sheet.at(1), (QStringList{"\"apple\"", "10", "\"ok\"", "\"first\""}));
    QCOMPARE(sheet.at(2).at(1), QStringLiteral("3"));
    // The null amount is an empty cell. The formula text stays as it is, without the apostrophe
    // the CSV puts in front.
    QCOMPARE(sheet.at(3).mid(1), (QStringList{"", "\"ok\"", "\"=SUM(A1:A2)\""}));
    QCOMPARE(sheet.at(4).at(1), QStringLiteral("\"=1+2\""));
  }

  void shouldLoadMoreOnceAtATime() {
    int calls = 0;
    QWidget window;
    auto* table = new AuditDataTable(auditTableColumns(), {.onLoadMore = [&calls] { ++calls; }}, &window);
    auto* button = table->findChild<KitButton*>(QStringLiteral("auditLoadMore"));
    table->setRows(auditTableSample(), true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(button->isVisible());
    // The handler only counts, so the first load stays open until finishLoadMore and the second
    // call must not reach it.
    table->loadMore();
    table->loadMore();
    QCOMPARE(calls, 1);
    QVERIFY(table->loadingMore());
    QVERIFY(button->isBusy());
    table->finishLoadMore();
    QVERIFY(!table->loadingMore());
    QVERIFY(!button->isBusy());
    // The second argument says whether there is more to load; with false the button goes away.
    table->setRows(auditTableSample(), false);
    QVERIFY(!button->isVisible());
  }

  void shouldHandTapsTheRowItself() {
    QStringList approved;
    QList<Json> tapped;
    QWidget window;
    window.resize(1100, 600);
    auto* table = new AuditDataTable(auditTableColumns(&approved),
                                     {.onRowTap = [&tapped](const Json& row) { tapped << row; }}, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    table->setRows(auditTableSample(), false);
    // Two taps on the amount column make the sort descending.
    table->sortBy(1);
    table->sortBy(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = table->findChild<AppTableView*>();
    // Descending by amount: a, b, c, d; the second row is b, whatever its place in the list.
    const QRect name = view->visualRect(view->model()->index(1, 0));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, name.center());
    QCOMPARE(tapped.size(), 1);
    QCOMPARE(auditTableId(tapped.at(0)), QStringLiteral("b"));
    // The approve button after b's pill, in the actions column.
    const QRect actions = view->visualRect(view->model()->index(1, 3));
    // The button's exact place isn't known here, so clicks go across the cell in steps of 4 pixels
    // and stop at the first one that approves.
    for (int x = actions.left(); x < actions.right() && approved.isEmpty(); x += 4) {
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, actions.center().y()));
    }
    QCOMPARE(approved, QStringList{"approve:b"});
    // Still one tap: neither the button nor the clicks beside it in the actions cell count as a
    // tap on the row.
    QCOMPARE(tapped.size(), 1);
  }

  void shouldLookRightInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
    // Urdu runs as well and, like every language here but English, is laid out right to left.
    QTest::newRow("ur") << QStringLiteral("ur");
  }

  void shouldLookRightInEnglishAndArabic() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    QApplication::setLayoutDirection(language == u"en" ? Qt::LeftToRight : Qt::RightToLeft);
    QWidget window;
    window.resize(1100, 520);
    auto* layout = new QVBoxLayout(&window);
    auto* table = new AuditDataTable(auditTableColumns(), {.onLoadMore = [] {}});
    layout->addWidget(table);
    table->setRows(auditTableSample(), true);
    table->sortBy(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    // Translation keys start with "pos_", so a label starting that way shows a key where its text
    // should be.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
      QVERIFY2(!label->text().startsWith(QStringLiteral("pos_")), qPrintable(label->text()));
    }
    QVERIFY(!saveScreenshot(&window, QStringLiteral("audit_data_table_%1").arg(language)).isEmpty());
    // The largest zoom: the bars stay whole, the table scrolls.
    Look::setZoom(1.5);
    // Gives the layout time to settle at the new zoom before sizes are measured.
    QTest::qWait(100);
    // The casts give both entries one type, which the braced list needs for the loop.
    for (const QWidget* part : {static_cast<QWidget*>(table->findChild<KitButton*>(QStringLiteral("auditExportExcel"))),
                                static_cast<QWidget*>(table->findChild<AppPager*>())}) {
      // Moves the part's rectangle into window coordinates; all of it has to lie inside the
      // window.
      QVERIFY(window.rect().contains(QRect(part->mapTo(&window, QPoint(0, 0)), part->size())));
    }
    for (const KitButton* button : table->findChildren<KitButton*>()) {
      // Hidden buttons are skipped. A visible one narrower than its size hint would have its text
      // cut off.
      QVERIFY2(!button->isVisibleTo(&window) || button->width() >= button->sizeHint().width(),
               qPrintable(QStringLiteral("cut short: ") + button->text()));
    }
    QVERIFY(!saveScreenshot(&window, QStringLiteral("audit_data_table_%1_150").arg(language)).isEmpty());
    // Zoom, direction and language hold for the whole application, so they go back to the values
    // the next data row or test starts from.
    Look::setZoom(1.0);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
};

ZZ_TEST_MAIN(audit_data_table_test, AuditDataTableTest)
#include "audit_data_table_test.moc"
