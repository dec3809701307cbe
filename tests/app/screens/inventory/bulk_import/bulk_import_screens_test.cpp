// The spreadsheet import as the contact-lens and product lists run it, against the local
// backend: the wizard's upload, the report each list shows, a cancelled file chooser and
// a list closed during the upload, with screenshots in English and Arabic.

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "build_paths.h"
#include "chosen_file_dialogs.h"
#include "l10n/localizer.h"
#include "screens/inventory/bulk_import/bulk_import_wizard.h"
#include "screens/inventory/bulk_import/import_failure_model.h"
#include "screens/inventory/bulk_import/import_report_dialog.h"
#include "screens/inventory/contact_lenses/contact_lens_list_screen.h"
#include "screens/inventory/contact_lenses/model/contact_lens_list_controller.h"
#include "screens/inventory/inventory_pages.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "services/export/xlsx_sheet_file.h"
#include "signed_in_owner.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns the look name of a data row into its ImportLook. Any name other than the three compared
// here, a misspelt one included, gives the products look.
ImportLook lookNamed(const QString& name) {
  if (name == QStringLiteral("frames")) {
    return ImportLook::frames();
  }
  if (name == QStringLiteral("lenses")) {
    return ImportLook::lenses();
  }
  return name == QStringLiteral("contact lenses") ? ImportLook::contactLenses() : ImportLook::products();
}

// Every text the labels under `widget` show, joined by line breaks.
QString textsUnder(const QWidget* widget) {
  QStringList texts;
  // findChildren goes through the whole tree below the widget and returns hidden labels too, so a
  // text found here shows that a label holds it, not that it can be seen.
  for (const QLabel* label : widget->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) {
      texts << label->text();
    }
  }
  return texts.join(QLatin1Char('\n'));
}

// Looks through the top-level windows by object name. Hidden windows are passed over, so a dialog
// that was closed but not yet deleted does not count. The result is null when nothing matches,
// which lets QTRY_VERIFY poll it until the dialog appears.
AppDialog* shownDialog(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name && window->isVisible()) {
      return qobject_cast<AppDialog*>(window);
    }
  }
  return nullptr;
}

// Two bad rows in each list's sheet: the third and fifth.
QList<QStringList> sheetFor(const QString& category) {
  if (category == QStringLiteral("contact_lens")) {
    // Sheet rows count from 1 with the header as row 1, so Dailies, with its empty lens type, is
    // row 3 and Air Optix, with its empty price, is row 5.
    return {{"brand", "lens_type", "sph", "quantity", "price"},
            {"Acuvue", "Monthly", "-2.5", "6", "45.5"},
            {"Dailies", "", "-1", "2", "10"},
            {"Biofinity", "Toric", "-1.25", "4", "30"},
            {"Air Optix", "Daily", "plano", "3", ""}};
  }
  // Here Eye Drops in row 3 has the quantity "many" and Chain in row 5 the purchase price "$3".
  // The test of the mended rows overwrites just these two cells.
  return {{"name", "category", "purchase_price", "selling_price", "quantity"},
          {"Aviator Classic", "Sunglasses", "60", "150", "4"},
          {"Eye Drops", "Medicine/Drops", "2", "5", "many"},
          {"Microfibre Cloth", "Accessories", "0.5", "2", "40"},
          {"Chain", "Accessories", "$3", "6", "12"}};
}

}  // namespace

// One SignedInOwner serves the whole class and is reset before each data row, so the request
// counts in the checks start from zero. A test puts the path of a sheet into dialogs_->files,
// opens the wizard and clicks its button; the rest happens through the event loop, which is why
// results are awaited with QTRY macros.
class BulkImportScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls a _data function before init(), so the first table takes its expected texts from
  // the language loaded here, not from the load in init().
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
    // The tables read the English texts too.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QVERIFY(folder_.isValid());
  }

  // Runs before each data row. The localizer is a single shared instance, so English is loaded
  // again here to undo an Arabic row that ran earlier.
  void init() {
    owner_->reset();
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    // A check that fails returns from the test at once and may leave dialogs open; this runs all
    // the same and clears them. deleteLater() keeps the pointers in the list valid while the loop
    // runs, even if one window owns another.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      window->close();
      window->deleteLater();
    }
    // Gives the event loop a turn, without which the deletions asked for above would still be
    // pending when the next row starts.
    QTest::qWait(10);
  }

  void cleanupTestCase() { owner_.reset(); }

  // The tiles follow the counts; the body only whether rows are listed.
  void shouldShowTheBodyTheAnswerCallsFor_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QString>("allClear");
    QTest::addColumn<QStringList>("listed");

    const Json nothing = Json::object();
    // Two refusals are counted but none is listed: the tile has to say 2 while the body still
    // shows the all-clear text.
    const Json refusedUnlisted{{"successCount", 3}, {"failedCount", 2}};
    // failedCount is 2 but three failures are listed. The tile has to follow the count and the
    // list the entries, so neither can be worked out from the other.
    const Json refusedListed = Json::parse(R"({"successCount": 1, "failedCount": 2, "failures": [
        {"index": 17, "identifier": "Acuvue Monthly", "reason": "no price"}, {}, {"identifier": "Case"}]})");
    const QString none = l10n::text("no_errors_found");
    const QString twoRefused = l10n::text("items_rejected_errors", {QStringLiteral("2")});
    for (const char* look : {"contact lenses", "products"}) {
      const ImportLook chosen = lookNamed(QString::fromLatin1(look));
      const QString fallback = Localizer::instance().text(chosen.fallbackReasonKey);
      const QString perfect = Localizer::instance().text(chosen.perfectKey);
      QTest::addRow("%s: an empty answer", look) << look << nothing << none << perfect << QStringList();
      QTest::addRow("%s: refusals counted but not listed", look)
          << look << refusedUnlisted << twoRefused << perfect << QStringList();
      // An entry without an index is numbered by its place from 0 plus 2, the header being row 1:
      // the empty second entry gives 1 + 2 = 3 and the third 2 + 2 = 4. The first keeps its own
      // 17. The empty all-clear text means that no such body may exist.
      QTest::addRow("%s: refusals listed", look)
          << look << refusedListed << twoRefused << QString()
          << QStringList({l10n::text("row_index_label", {"17"}) + "|Acuvue Monthly|no price",
                          l10n::text("row_index_label", {"3"}) + "|" + l10n::text("unknown_item") + "|" + fallback,
                          l10n::text("row_index_label", {"4"}) + "|Case|" + fallback});
    }
    // The frames look is checked against a text key written out here, so a change of that look's
    // own key would show up as a failure.
    QTest::newRow("frames keep their banner") << "frames" << nothing << none << l10n::text("perfect_upload_msg")
                                              << QStringList();
  }

  void shouldShowTheBodyTheAnswerCallsFor() {
    QFETCH(QString, look);
    QFETCH(Json, answer);
    QFETCH(QString, tile);
    QFETCH(QString, allClear);
    QFETCH(QStringList, listed);
    QWidget page;
    page.show();

    QPointer<AppDialog> report = ImportReportDialog::open(&page, lookNamed(look), answer);

    QVERIFY(QTest::qWaitForWindowExposed(report));
    QVERIFY2(textsUnder(report).contains(tile), qPrintable(textsUnder(report)));
    const QWidget* body = report->findChild<QWidget*>(QStringLiteral("importAllClear"));
    // The two sides must agree: the all-clear body exists exactly when the row expects a text for
    // it. The list below is held to the same rule with the expected lines.
    QCOMPARE(body != nullptr, !allClear.isEmpty());
    if (body) {
      QVERIFY2(textsUnder(body).contains(allClear), qPrintable(textsUnder(body)));
    }
    const auto* list = report->findChild<QListView*>(QStringLiteral("importFailures"));
    QCOMPARE(list != nullptr, !listed.isEmpty());
    QStringList lines;
    // Without a list view the loop does not run and lines stays empty, which then equals the empty
    // expectation. Each line is built in the same form as in the table, row label, identifier and
    // reason joined by a bar.
    for (int row = 0; list && row < list->model()->rowCount(); ++row) {
      const QModelIndex index = list->model()->index(row, 0);
      lines << l10n::text("row_index_label", {index.data(ImportFailureModel::RowRole).toString()}) + "|" +
                   index.data(ImportFailureModel::IdentifierRole).toString() + "|" +
                   index.data(ImportFailureModel::ReasonRole).toString();
    }
    QCOMPARE(lines, listed);
    if (list) {
      QCOMPARE(list->height(), 180);
    }
    const auto* done = report->findChild<KitButton*>(QStringLiteral("importReportDone"));
    QCOMPARE(done->glyph().has_value(), lookNamed(look).doneIcon);
  }

  // The wizard closes, the sheet goes up, the list reloads and the report shows what the
  // backend kept and refused.
  void shouldImportASheetWithTwoBadRows_data() {
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("identifiers");

    // A contact lens is named by brand, lens type and power with empty parts left out, so the row
    // without a type reads "Dailies -1". A product is named by its name alone.
    QTest::newRow("contact lenses") << "contact lenses" << "Dailies -1|Air Optix Daily plano";
    QTest::newRow("products") << "products" << "Eye Drops|Chain";
  }

  void shouldImportASheetWithTwoBadRows() {
    QFETCH(QString, look);
    QFETCH(QString, identifiers);
    const ImportLook chosen = lookNamed(look);
    const QString sheet = writeSheet(chosen.category, sheetFor(chosen.category));
    dialogs_->files = {sheet};
    QWidget page;
    page.show();
    int reloads = 0;

    QPointer<AppDialog> wizard = BulkImportWizard::open(&page, dialogs_.get(), chosen, [&reloads] { ++reloads; });
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QTest::mouseClick(wizard->findChild<KitButton*>(QStringLiteral("selectImportFile")), Qt::LeftButton);

    QTRY_VERIFY(shownDialog(QStringLiteral("importReportDialog")));
    // The wizard may be deleted already, which makes the QPointer null, or merely hidden; both
    // count as closed.
    QVERIFY(!wizard || !wizard->isVisible());
    // Compared without waiting: by the time the report can be seen, the list must have been told
    // to reload, and just once.
    QCOMPARE(reloads, 1);
    AppDialog* report = shownDialog(QStringLiteral("importReportDialog"));
    // Four data rows less the two bad ones leaves 2 added.
    QVERIFY(textsUnder(report).contains(l10n::text("items_added_success", {QStringLiteral("2")})));
    const auto* list = report->findChild<QListView*>(QStringLiteral("importFailures"));
    QVERIFY(list);
    QStringList named;
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      named << list->model()->index(row, 0).data(ImportFailureModel::IdentifierRole).toString();
      rows << list->model()->index(row, 0).data(ImportFailureModel::RowRole).toString();
    }
    QCOMPARE(named.join(QLatin1Char('|')), identifiers);
    QCOMPARE(rows, QStringList({"3", "5"}));
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/inventory/bulk-import")), 1);
  }

  // The report's rows mended in the sheet and imported alone from it; then the whole sheet
  // once more, which stores nothing twice and says so.
  void shouldImportTheMendedRowsAloneAndNothingTwice_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldImportTheMendedRowsAloneAndNothingTwice() {
    QFETCH(QString, language);
    // Replaces the English loaded by init(). The expected texts below are looked up after this, so
    // they follow the same language as the dialogs.
    QVERIFY(Localizer::instance().load(language));
    QList<QStringList> rows = sheetFor(QStringLiteral("products"));
    const QString sheet = writeSheet(QStringLiteral("products"), rows);
    dialogs_->files = {sheet};
    QWidget page;
    page.resize(1280, 860);
    page.show();
    QPointer<AppDialog> wizard = BulkImportWizard::open(&page, dialogs_.get(), ImportLook::products(), {});
    QTest::mouseClick(wizard->findChild<KitButton*>(QStringLiteral("selectImportFile")), Qt::LeftButton);
    QTRY_VERIFY(shownDialog(QStringLiteral("importReportDialog")));
    QVERIFY(!saveScreenshot(shownDialog(QStringLiteral("importReportDialog")),
                            QStringLiteral("import_report_failed_rows_") + language)
                 .isEmpty());
    // The list counts from 0 with the header at 0, so rows[2] is sheet row 3 and rows[4] is sheet
    // row 5. The quantity of Eye Drops becomes 7 and the purchase price of Chain 3.
    rows[2][4] = QStringLiteral("7");
    rows[4][2] = QStringLiteral("3");
    // The same name gives the same path, so the file the first import read now holds the mended
    // cells.
    writeSheet(QStringLiteral("products"), rows);

    QTest::mouseClick(shownDialog(QStringLiteral("importReportDialog"))->findChild<KitButton*>(
                          QStringLiteral("importFailedRows")),
                      Qt::LeftButton);

    QTRY_COMPARE(owner_->requestsTo("POST", QStringLiteral("/api/inventory/bulk-import")), 2);
    // The second upload names the sheet rows it wants. The value is compared fully decoded because
    // the comma may travel percent-encoded.
    const QUrlQuery asked(owner_->queries("POST", QStringLiteral("/api/inventory/bulk-import")).last());
    QCOMPARE(asked.queryItemValue(QStringLiteral("rows"), QUrl::FullyDecoded), QStringLiteral("3,5"));
    AppDialog* mended = nullptr;
    QTRY_VERIFY((mended = shownDialog(QStringLiteral("importReportDialog"))));
    QVERIFY(textsUnder(mended).contains(l10n::text("items_added_success", {QStringLiteral("2")})));
    // The first report also said that 2 were added. The missing button is what tells this report
    // from that one, and it shows that no refused row is left.
    QVERIFY(!mended->findChild<KitButton*>(QStringLiteral("importFailedRows")));
    // Once hidden, this report is no longer found by shownDialog(), so the wait further down can
    // only end on the next one.
    mended->accept();

    wizard = BulkImportWizard::open(&page, dialogs_.get(), ImportLook::products(), {});
    QTest::mouseClick(wizard->findChild<KitButton*>(QStringLiteral("selectImportFile")), Qt::LeftButton);
    AppDialog* again = nullptr;
    QTRY_VERIFY((again = shownDialog(QStringLiteral("importReportDialog"))));
    QVERIFY(textsUnder(again).contains(l10n::text("items_added_success", {QStringLiteral("0")})));
    QVERIFY(again->findChild<QWidget*>(QStringLiteral("importAlreadyImported")));
    const ApiResult stored = QCoro::waitFor(owner_->api->getLive(QStringLiteral("/api/inventory/products")));
    // Two products came from the first import and two from the mended rows; the third import, of
    // the whole sheet, added none, so 4 remain.
    QCOMPARE(stored.value().body["data"].size(), std::size_t(4));
    QVERIFY(!saveScreenshot(again, QStringLiteral("import_report_again_") + language).isEmpty());
  }

  // The contact-lens list's own header action, and its first page loaded again with the
  // imported lenses.
  void shouldReloadTheContactLensListAfterAnImport() {
    dialogs_->files = {writeSheet(QStringLiteral("contact_lens"), sheetFor(QStringLiteral("contact_lens")))};
    auto* list = qobject_cast<ContactLensListScreen*>(
        InventoryPages::contactLensList({*owner_->api, owner_->network, nullptr, dialogs_.get()}));
    QVERIFY(list);
    list->resize(1440, 900);
    list->show();
    // The first load has to finish before the total is read, or the 0 below could be the value
    // from before any answer.
    QTRY_VERIFY(!list->controller()->loading());
    QCOMPARE(list->controller()->total(), 0);

    KitButton* action = nullptr;
    // The header action is found by its tooltip in the current language. The loop runs through all
    // buttons, so the last match would win if there were several.
    for (KitButton* button : list->findChildren<KitButton*>()) {
      action = button->toolTip() == l10n::text("bulk_import_xlsx") ? button : action;
    }
    QVERIFY(action);
    QTest::mouseClick(action, Qt::LeftButton);
    // Read straight after the click, without a wait, so the wizard has to open within the click's
    // own handling.
    AppDialog* wizard = shownDialog(QStringLiteral("bulkImportWizard"));
    QVERIFY(wizard);
    QTest::mouseClick(wizard->findChild<KitButton*>(QStringLiteral("selectImportFile")), Qt::LeftButton);

    QTRY_VERIFY(shownDialog(QStringLiteral("importReportDialog")));
    // The reload gets its own answer, which may come after the report is shown, so the total is
    // awaited.
    QTRY_COMPARE(list->controller()->total(), 2);
    QCOMPARE(list->controller()->pageIndex(), 0);
    // The screen was created without a parent, so the test deletes it. If an earlier check returns
    // first, cleanup() finds it among the top-level windows.
    delete list;
  }

  void shouldChangeNothingWhenTheFileChooserIsCancelled() {
    // An empty list of files stands for a chooser that was cancelled.
    dialogs_->files = {};
    QWidget page;
    page.show();
    int reloads = 0;

    QPointer<AppDialog> wizard = BulkImportWizard::open(&page, dialogs_.get(), ImportLook::products(), [&reloads] { ++reloads; });
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QTest::mouseClick(wizard->findChild<KitButton*>(QStringLiteral("selectImportFile")), Qt::LeftButton);
    // Leaves time for an unwanted upload, report or notice to turn up before the checks that there
    // is none.
    QTest::qWait(200);

    // A null QPointer means the wizard was really deleted, not just hidden.
    QTRY_VERIFY(!wizard);
    QVERIFY(!shownDialog(QStringLiteral("importReportDialog")));
    QVERIFY(!shownDialog(QStringLiteral("importNotice")));
    QCOMPARE(reloads, 0);
    QCOMPARE(owner_->requestsTo("POST", QStringLiteral("/api/inventory/bulk-import")), 0);
  }

  void shouldShowNoReportWhenTheListClosedDuringTheUpload() {
    dialogs_->files = {writeSheet(QStringLiteral("products"), sheetFor(QStringLiteral("products")))};
    // Holds the answer for 600 ms, which leaves time to delete the page while the upload is under
    // way.
    owner_->backend.inject({{"path", "/api/inventory/bulk-import"}, {"delay_ms", 600}});
    auto* page = new QWidget;
    page->show();
    int reloads = 0;

    QPointer<AppDialog> wizard = BulkImportWizard::open(page, dialogs_.get(), ImportLook::products(), [&reloads] { ++reloads; });
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QTest::mouseClick(wizard->findChild<KitButton*>(QStringLiteral("selectImportFile")), Qt::LeftButton);
    // The page may go only once the backend has counted the request; deleted sooner, it would test
    // a closing before the upload instead.
    QTRY_COMPARE(owner_->requestsTo("POST", QStringLiteral("/api/inventory/bulk-import")), 1);
    delete page;
    // Twice the 600 ms delay, so the answer has come before the checks that nothing was shown or
    // reloaded.
    QTest::qWait(1200);

    QVERIFY(!shownDialog(QStringLiteral("importReportDialog")));
    QVERIFY(!shownDialog(QStringLiteral("importNotice")));
    QCOMPARE(reloads, 0);
  }

  void shouldShowTheWizardAndBothReportsOfEachList_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Arabic") << "ar";
  }

  void shouldShowTheWizardAndBothReportsOfEachList() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    QWidget page;
    page.resize(1200, 860);
    page.show();
    // The last entry has neither index nor reason, so the pictures also show the wording that
    // fills such gaps.
    const Json refused = Json::parse(R"({"successCount": 48, "failedCount": 3, "failures": [
        {"index": 4, "identifier": "Acuvue Oasys", "reason": "SPH must be a power such as -2.25"},
        {"index": 9, "identifier": "Ray-Ban Aviator", "reason": "the quantity must be a whole number from 0"},
        {"identifier": "Lens Cleaner"}]})");
    const Json clean{{"successCount", 51}, {"failedCount", 0}, {"failures", Json::array()}};
    for (const char* look : {"contact lenses", "products"}) {
      const ImportLook chosen = lookNamed(QString::fromLatin1(look));
      // Category and language go into the file name. Each language yields six pictures, a wizard
      // and two reports for two lists, and none overwrites another.
      const QString name = chosen.category + QLatin1Char('_') + language;
      QPointer<AppDialog> wizard = BulkImportWizard::open(&page, dialogs_.get(), chosen, {});
      QVERIFY(QTest::qWaitForWindowExposed(wizard));
      QVERIFY(!saveScreenshot(wizard, "import_wizard_" + name).isEmpty());
      wizard->close();
      for (const auto& [answer, kind] : {std::pair{refused, "refused"}, std::pair{clean, "clean"}}) {
        QPointer<AppDialog> report = ImportReportDialog::open(&page, chosen, answer);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QVERIFY(!saveScreenshot(report, QStringLiteral("import_report_%1_%2").arg(QLatin1String(kind), name)).isEmpty());
        report->close();
      }
    }
  }

 private:
  // Writes the rows, header first, to a workbook in the temporary folder. Calling it again with
  // the same name replaces the earlier file, which the test of the mended rows relies on.
  QString writeSheet(const QString& name, const QList<QStringList>& rows) {
    const QString path = folder_.filePath(name + QStringLiteral(".xlsx"));
    XlsxSheetFile file(path);
    for (int row = 0; row < rows.size(); ++row) {
      for (int column = 0; column < rows[row].size(); ++column) {
        file.write(row, column, rows[row][column]);
      }
    }
    // QVERIFY contains a bare return, which a function returning QString cannot hold, so it sits
    // in a lambda. A failed close is recorded as a test failure, but the path is still returned
    // and the caller goes on.
    [&] { QVERIFY(!file.close()); }();
    return path;
  }

  std::unique_ptr<SignedInOwner> owner_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
  // QTemporaryDir removes the folder and the written sheets when the test object is destroyed.
  QTemporaryDir folder_;
};

ZZ_TEST_MAIN(bulk_import_screens_test, BulkImportScreensTest)
#include "bulk_import_screens_test.moc"
