/*
 * Runs the two sales exports end to end against a backend of its own and checks what the user
 * would get: the written file, the notices, the loading flag and the requests sent. Before each
 * test init() empties the backend, posts three March sales and clears the recorders. A test hands
 * an export fake dialogs, a fake launcher and the hooks that fill told_. The spreadsheet export
 * first asks for a range, so its task is started, its dialog answered and only then the task
 * awaited. The statement export asks for no range and is awaited at once.
 */
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "chosen_file_dialogs.h"
#include "database.h"
#include "document_store.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "private_user_folders.h"
#include "receipt_fakes.h"
#include "screens/sales/register/sales_exports.h"
#include "screenshot.h"
#include "signed_in_owner.h"
#include "spreadsheet_read_back.h"
#include "test_entries.h"
#include "top_level_windows.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"

using Json = nlohmann::ordered_json;

namespace {

// What the register was told during an export.
struct Told {
  // Every value in the order it came, so a flag left on or set twice shows: a finished export
  // leaves exactly true, false.
  QList<bool> loading;
  QList<SalesExports::Notice> notices;
  // Counts the calls alone; the bounds handed over are not kept.
  int rangesAdopted = 0;
};

}  // namespace

// The register's two exports against the local backend: the spreadsheet read back by
// LibreOffice, the statement by poppler, and what a cancelled dialog leaves undone.
class SalesExportsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  // The recorders are members shared by all tests, so what one test leaves in them has to go
  // before the next. English is loaded again because the tests compare notices word for word.
  void init() {
    owner_.reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    told_ = {};
    launcher_.files.clear();
    launcher_.opensFiles = true;
    screen_ = new QWidget;
    const std::array<Json, 3> sales{
        Json{{"name", "Ali Raza"}, {"serial", "S-1"}, {"type", "product"}, {"amount", 1500},
             {"remarks", "=1+1"}, {"date", "2026-03-01T10:00:00"}, {"products_json", "[]"}},
        Json{{"name", "Sana Malik"}, {"serial", "S-2"}, {"type", "prescription"}, {"amount", 2500},
             {"discount", 100}, {"date", "2026-03-02T11:00:00"}, {"products_json", "[]"}},
        Json{{"name", "Shop Expense"}, {"serial", "EXP-1"}, {"type", "expense"}, {"amount", 300},
             {"remarks", "Tea"}, {"date", "2026-03-02T12:00:00"}, {"products_json", "[]"}}};
    // Taken by value, since the shop's id is added to each sale before it is sent. A sale refused
    // here ends the set-up, so no test runs on fewer than three sales.
    for (Json sale : sales) {
      sale["user_id"] = SignedInOwner::kShop.toStdString();
      QCOMPARE(owner_.send("POST", QStringLiteral("/api/sales"), sale).status, 201);
    }
  }
  // Runs after a failed test too, so a dialog left open by one test is not found by name in the
  // next.
  void cleanup() { TopLevelWindows::closeAll(); }

  void shouldExportTheSpreadsheetWithoutTheInnerColumns() {
    QTemporaryDir folder;
    exportMarchTo(folder.path());
    QCOMPARE(told_.rangesAdopted, 1);
    QCOMPARE(told_.loading, (QList<bool>{true, false}));
    QCOMPARE(told_.notices.size(), 1);
    // The path is known only from the notice, so the text after the prefix is taken. The prefix
    // itself is checked on the next line; on a shorter text mid() gives an empty string.
    const QString path = told_.notices[0].text.mid(QStringLiteral("Excel exported: ").size());
    QVERIFY2(told_.notices[0].text.startsWith(QStringLiteral("Excel exported: ")), qPrintable(told_.notices[0].text));
    QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("sales_export_")));
    // Three sales fall short of a full page, so the first answer is also the last and no second
    // page is asked for.
    QCOMPARE(owner_.queries("GET", QStringLiteral("/api/sales")).size(), 1);
    const QString sent = owner_.queries("GET", QStringLiteral("/api/sales"))[0];
    // The closing "&" pins the whole number: "page=1&" does not match page=10. The two bounds are
    // compared down to the hour only.
    for (const char* part : {"limit=1000&", "page=1&", "from=2026-03-01T00", "to=2026-03-31T23", "sortDir=DESC"}) {
      QVERIFY2(sent.contains(QString::fromLatin1(part)), qPrintable(sent));
    }

    const QList<QStringList> sheet = SpreadsheetReadBack::read({path}).value(path);
    // One header row and the three sales. The rows are read by index below, so the size is settled
    // first.
    QCOMPARE(sheet.size(), 4);
    const QStringList header = sheet[0];
    // Text cells are read back with their quotes, so the names are looked for with quotes as well;
    // without them no column would ever be found and the check would pass on anything.
    for (const char* inner : {"\"id\"", "\"user_id\"", "\"products_json\"", "\"date\""}) {
      QVERIFY2(!header.contains(QString::fromLatin1(inner)), qPrintable(header.join(u',')));
    }
    const qsizetype remarks = header.indexOf(QStringLiteral("\"remarks\""));
    const qsizetype discount = header.indexOf(QStringLiteral("\"discount\""));
    // indexOf() gives -1 for a missing column and value(-1) an empty string, so without this line
    // the checks for an empty discount would pass with no discount column at all.
    QVERIFY(remarks >= 0 && discount >= 0);
    // A formula typed as remarks stays the text it was.
    const QList<QStringList> rows = sheet.mid(1);
    // Finds a row by its serial, so the checks do not depend on the order of the rows. An unknown
    // serial gives an empty row, whose cells all read as empty strings.
    const auto rowOf = [&rows, &header](const char* serial) {
      const qsizetype column = header.indexOf(QStringLiteral("\"serial\""));
      for (const QStringList& row : rows) {
        if (row.value(column) == u'"' + QString::fromLatin1(serial) + u'"') {
          return row;
        }
      }
      return QStringList();
    };
    // The quotes show a text cell. Had the remarks been taken as a formula, the cell would hold
    // its result, 2.
    QCOMPARE(rowOf("S-1").value(remarks), QStringLiteral("\"=1+1\""));
    // A number comes back without quotes. The two sales posted without a discount have an empty
    // cell, not a 0.
    QCOMPARE(rowOf("S-2").value(discount), QStringLiteral("100"));
    QCOMPARE(rowOf("S-1").value(discount), QString());
    QCOMPARE(rowOf("EXP-1").value(discount), QString());
  }

  // More sales than a page: each page is asked for in turn until one comes short, and
  // every sale is in the spreadsheet once.
  void shouldExportEverySaleAPageAtATime() {
    {
      // Written straight into the backend's database file instead of posting thousands of sales
      // one by one. The block closes this second connection before the export reads.
      shop_backend::Database database(owner_.backend.databasePath().toStdString());
      shop_backend::DocumentStore documents(database);
      std::vector<Json> more;
      // Two full pages on top of the three sales of init(). Each serial is unique, so a sale
      // exported twice can be told from two sales; the date is the same for all, so it cannot tell
      // them apart at a page's edge.
      for (int i = 0; i < 2 * SalesExports::kPageRows; ++i) {
        more.push_back({{"user_id", SignedInOwner::kShop.toStdString()}, {"name", "Walk-in"},
                        {"serial", "P-" + std::to_string(i)}, {"type", "product"}, {"amount", 10},
                        {"date", "2026-03-05T09:00:00"}, {"products_json", "[]"}});
      }
      documents.createAll({SignedInOwner::kShop.toStdString(), "/api/sales"}, more);
    }
    QTemporaryDir folder;
    exportMarchTo(folder.path());

    const QStringList asked = owner_.queries("GET", QStringLiteral("/api/sales"));
    // With pages of 1000 there are 2003 sales: 1000, 1000, then 3. The third page comes short and
    // ends the asking.
    QCOMPARE(asked.size(), 3);
    for (int page = 0; page < asked.size(); ++page) {
      // The index counts from 0, the pages asked for from 1.
      QVERIFY2(asked[page].contains(QStringLiteral("page=%1&").arg(page + 1)), qPrintable(asked[page]));
    }
    QCOMPARE(told_.notices.size(), 1);
    const QString path = told_.notices[0].text.mid(QStringLiteral("Excel exported: ").size());
    const QList<QStringList> sheet = SpreadsheetReadBack::read({path}).value(path);
    // The header, the three sales of init() and the two pages added here.
    QCOMPARE(sheet.size(), 1 + 3 + 2 * SalesExports::kPageRows);
    const qsizetype serial = sheet[0].indexOf(QStringLiteral("\"serial\""));
    QSet<QString> serials;
    for (const QStringList& row : sheet.mid(1)) {
      serials.insert(row.value(serial));
    }
    // A set drops repeats, so this count together with the row count above shows that no sale is
    // missing and none is there twice.
    QCOMPARE(serials.size(), 3 + 2 * SalesExports::kPageRows);
  }

  void shouldSendNothingWhenTheRangeIsCancelled() {
    ChosenFileDialogs dialogs;
    // The task runs up to its range question and waits there. Awaiting it here would never end,
    // since the dialog is answered by this same function.
    QCoro::Task<> exporting = SalesExports::exportToExcel(screen_, services(dialogs), {}, hooks());
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = TopLevelWindows::visible<AppDialog>("exportDialog")) != nullptr);
    dialog->reject();
    QCoro::waitFor(std::move(exporting));
    QCOMPARE(told_.rangesAdopted, 0);
    // The range is asked before loading begins, so a cancelled range never turns the flag on.
    QVERIFY(told_.loading.isEmpty());
    QCOMPARE(dialogs.foldersAsked, 0);
    QCOMPARE(owner_.requestsTo("GET", QStringLiteral("/api/sales")), 0);
  }

  void shouldWriteAndTellNothingWhenTheFolderIsCancelled() {
    ChosenFileDialogs dialogs;
    QCoro::Task<> exporting = SalesExports::exportToExcel(screen_, services(dialogs), {}, hooks());
    // The range is accepted, but `dialogs` has no folder set, which stands for the user cancelling
    // the folder question.
    confirmRange(false);
    QCoro::waitFor(std::move(exporting));
    QCOMPARE(dialogs.foldersAsked, 1);
    // The flag has to be cleared on the cancelled path as well, or the register would stay in its
    // loading state.
    QCOMPARE(told_.loading, (QList<bool>{true, false}));
    QVERIFY(told_.notices.isEmpty());
  }

  void shouldSaveAndOpenTheStatement() {
    QTemporaryDir folder;
    ChosenFileDialogs dialogs;
    // The path stands for the user's choice in the save dialog; left unset, as in the cancelled
    // test below, the dialog counts as cancelled.
    dialogs.path = folder.filePath(QStringLiteral("statement.pdf"));
    QCoro::waitFor(SalesExports::exportToPdfStatement(screen_, services(dialogs), {}, QStringLiteral("Rs"), hooks()));
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].title, QStringLiteral("Save Sales Report"));
    QVERIFY(dialogs.requests[0].suggestedName.startsWith(QStringLiteral("Sales_Report_")));
    QCOMPARE(launcher_.files, QStringList{*dialogs.path});
    QCOMPARE(told_.notices.size(), 1);
    QCOMPARE(told_.notices[0].text, QStringLiteral("PDF saved and opened successfully!"));
    QCOMPARE(told_.notices[0].tone, FloatingMessage::Tone::Success);
    QCOMPARE(told_.loading, (QList<bool>{true, false}));
    const QString text = PdfProbe(*dialogs.path).text(1);
    // Income is 1500 + 2500 = 4,000, the expense 300, the balance 4,000 - 300 = 3,700. The query
    // has no first date, so the period begins with the word "Opening".
    for (const char* expected : {"Page 1 of 1", "Rs 4,000.00", "Rs 300.00", "Rs 3,700.00", "Period: Opening to"}) {
      QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
    }
  }

  // Saved where the user chose, but no program on the machine opens PDF files: the
  // message says so, and where the file is, in the warning's look.
  void shouldSayTheStatementWasSavedButNotOpened() {
    QTemporaryDir folder;
    ChosenFileDialogs dialogs;
    dialogs.path = folder.filePath(QStringLiteral("statement.pdf"));
    launcher_.opensFiles = false;
    QCoro::waitFor(SalesExports::exportToPdfStatement(screen_, services(dialogs), {}, QStringLiteral("Rs"), hooks()));
    QVERIFY(QFileInfo::exists(*dialogs.path));
    QCOMPARE(told_.notices.size(), 1);
    QCOMPARE(told_.notices[0].text, l10n::text("file_saved_not_opened", {*dialogs.path}));
    // The comparison above would also hold if the translated text had lost its place for the path,
    // as both sides come from it; this line would not.
    QVERIFY(told_.notices[0].text.contains(*dialogs.path));
    QVERIFY(!told_.notices[0].text.contains(QStringLiteral("opened successfully")));
    QCOMPARE(told_.notices[0].tone, FloatingMessage::Tone::Warning);
  }

  void shouldWriteNothingWhenTheSaveIsCancelled() {
    ChosenFileDialogs dialogs;
    QCoro::waitFor(SalesExports::exportToPdfStatement(screen_, services(dialogs), {}, QStringLiteral("Rs"), hooks()));
    QCOMPARE(dialogs.requests.size(), 1);
    QVERIFY(launcher_.files.isEmpty());
    QVERIFY(told_.notices.isEmpty());
    // Cancelling the save still ends the loading state, though nothing is told.
    QCOMPARE(told_.loading, (QList<bool>{true, false}));
  }

  void shouldTellWhenNoSaleMatches() {
    ChosenFileDialogs dialogs;
    SalesQuery query;
    query.from = QDate(2020, 1, 1).startOfDay();
    query.to = QDateTime(QDate(2020, 1, 1), QTime(23, 59, 59));
    // The backend's answer is replaced by an empty list, so the outcome rests on the export alone
    // and not on how the backend filters the dates.
    owner_.backend.inject({{"path", "/api/sales"}, {"status", 200}, {"body", {{"data", Json::array()}}}});
    QCoro::waitFor(SalesExports::exportToPdfStatement(screen_, services(dialogs), query, QStringLiteral("Rs"), hooks()));
    QCOMPARE(told_.notices.size(), 1);
    QCOMPARE(told_.notices[0].text, QStringLiteral("No transaction logs available to render PDF for current filters."));
    // With nothing to print the user is told before being asked where to save.
    QVERIFY(dialogs.requests.isEmpty());
  }

 private:
  // `dialogs` goes by reference, as the tests read afterwards what it was asked. It has to outlive
  // the export, so each test declares it before the task.
  SalesExports::Services services(ChosenFileDialogs& dialogs) { return {*owner_.api, dialogs, launcher_}; }

  // March's sales exported to a spreadsheet in `folder`, the range confirmed.
  void exportMarchTo(const QString& folder) {
    ChosenFileDialogs dialogs;
    dialogs.folder = folder;
    SalesQuery march;
    march.from = QDate(2026, 3, 1).startOfDay();
    // The range takes in the whole of the last day, up to 23:59:59.
    march.to = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
    QCoro::Task<> exporting = SalesExports::exportToExcel(screen_, services(dialogs), march, hooks());
    confirmRange(true);
    QCoro::waitFor(std::move(exporting));
  }

  // The hooks write into told_ through `this`, so they serve only while the test object lives,
  // which is longer than any export here.
  SalesExports::Hooks hooks() {
    return {.setLoading = [this](bool loading) { told_.loading << loading; },
            .adoptRange = [this](std::optional<QDateTime>, std::optional<QDateTime>) { ++told_.rangesAdopted; },
            .notify = [this](const SalesExports::Notice& notice) { told_.notices << notice; }};
  }

  // Confirms the range question as it stands, with pictures of it in English and Arabic.
  void confirmRange(bool pictures) {
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = TopLevelWindows::visible<AppDialog>("exportDialog")) != nullptr);
    // The dialog has to be on screen and painted before it is grabbed, hence the wait for exposure
    // and the short pause after each change of language.
    if (pictures) {
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      QTest::qWait(50);
      QVERIFY(!saveScreenshot(dialog, QStringLiteral("sales_export_range_en")).isEmpty());
      QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
      QApplication::setLayoutDirection(Qt::RightToLeft);
      QTest::qWait(50);
      QVERIFY(!saveScreenshot(dialog, QStringLiteral("sales_export_range_ar")).isEmpty());
      QApplication::setLayoutDirection(Qt::LeftToRight);
      // English and the left-to-right layout are put back before the click below, because the
      // export words its notice after it and the tests compare that notice in English.
      QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    }
    dialog->findChild<KitButton*>(QStringLiteral("exportConfirm"))->click();
  }

  SignedInOwner owner_;
  // Records the files it is asked to open; opensFiles decides whether it reports success, and
  // init() sets it back to true.
  RecordingLauncher launcher_;
  // Closed with every other window after each test.
  QPointer<QWidget> screen_;
  Told told_;
};

// The private folders are made before the application and, being destroyed in reverse order,
// outlast it and the test.
ZZ_TEST_ENTRY(sales_exports_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  SalesExportsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "sales_exports_test.moc"
