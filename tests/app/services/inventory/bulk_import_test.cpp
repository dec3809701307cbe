// The spreadsheet import against the local backend: the template download and what it
// leaves on disk, the upload as the backend receives it, the notices of its failures,
// and the report read from its answer.

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "backend_process.h"
#include "build_paths.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "logged_bearer.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "services/export/xlsx_sheet_file.h"
#include "services/http/session_token.h"
#include "services/inventory/bulk_import_service.h"
#include "services/inventory/import_report.h"
#include "test_harness.h"
#include "test_entries.h"
#include "file_contents.h"

namespace {

using Json = nlohmann::ordered_json;

// The expected JSON texts below spell this id out as "shop-1", so a change here has to be made in
// them as well.
const QString kShopId = QStringLiteral("shop-1");

}  // namespace

// One backend process and one token serve the whole run, while init() empties the backend before
// each case and before each data row. The folder is shared and not emptied between cases, so a
// file of an earlier case stays until one of the same name overwrites it. A case that counts files
// therefore needs a folder of its own.
class BulkImportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    backend_ = std::make_unique<BackendProcess>();
    // A failed check here makes Qt Test skip the test functions, so none of them runs against a
    // backend that did not start.
    QVERIFY(backend_->isRunning());
    token_ = backend_->createToken(QStringLiteral("owner-1"), kShopId, QStringLiteral("owner"));
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    // The expected notices and fallback reasons are English sentences, so English has to be loaded
    // before any data function or case runs.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void init() {
    backend_->reset();
    TestHarness::resetGlobalState();
    // The token is set after the global reset, so that whatever the reset clears, the case still
    // starts signed in.
    SessionToken::set(token_);
    QVERIFY(folder_.isValid());
  }

  void cleanupTestCase() { backend_.reset(); }

  void shouldNameTheTemplateAfterItsCategory_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("frames") << "frames" << "frames_official_template.xlsx";
    QTest::newRow("lens") << "lens" << "lens_official_template.xlsx";
    // The file name is built from the category key and not from a title, hence the underscore in
    // contact_lens_official_template.xlsx.
    QTest::newRow("contact lenses") << "contact_lens" << "contact_lens_official_template.xlsx";
    QTest::newRow("products") << "products" << "products_official_template.xlsx";
  }

  void shouldNameTheTemplateAfterItsCategory() {
    QFETCH(QString, category);

    // The services are coroutines; waitFor runs an event loop until the task has ended, so a test
    // can stay a plain function.
    const BulkImportService::Download download =
        QCoro::waitFor(BulkImportService::downloadTemplate(backend_->baseUrl(), category, folder_.path()));

    QVERIFY2(download.saved, qPrintable(download.error));
    QTEST(QFileInfo(download.path).fileName(), "fileName");
    // An .xlsx file is a ZIP archive, and these four bytes open one. An error page saved under the
    // right name would pass the two checks above and fail here.
    QVERIFY(contentOf(download.path).startsWith("PK\x03\x04"));
  }

  void shouldKeepAnEarlierTemplateWhenTheDownloadFails_data() {
    QTest::addColumn<Json>("rule");

    QTest::newRow("a server error") << Json{{"status", 500}, {"body", {{"message", "down"}}}};
    // The status is 200 here, so the download can be turned down only by looking at the content of
    // the answer.
    QTest::newRow("an answer that is no workbook") << Json{{"status", 200}, {"raw_body", "<html>proxy</html>"}};
    QTest::newRow("no answer") << Json{{"drop", true}};
    // The delay of 3000 ms outlasts the 1000 ms that the test allows the download.
    QTest::newRow("too slow") << Json{{"delay_ms", 3000}};
  }

  void shouldKeepAnEarlierTemplateWhenTheDownloadFails() {
    QFETCH(Json, rule);
    // The data rows hold only the way the answer goes wrong; the path that ties the rule to the
    // template route is added here.
    rule["path"] = "/api/inventory/templates/frames";
    backend_->inject(rule);
    // A fresh folder, because the file list is compared in full below and folder_ already holds
    // templates and sheets from other cases.
    const QTemporaryDir folder;
    const QString earlier = folder.filePath(QStringLiteral("frames_official_template.xlsx"));
    // The old content is deliberately no workbook, so that even a partial overwrite would show in
    // the comparison.
    writeFile(earlier, "the shop's own copy");

    const BulkImportService::Download download = QCoro::waitFor(
        BulkImportService::downloadTemplate(backend_->baseUrl(), QStringLiteral("frames"), folder.path(),
                                            std::chrono::milliseconds(1000)));

    QVERIFY(!download.saved);
    QVERIFY(!download.error.isEmpty());
    QCOMPARE(contentOf(earlier), QByteArray("the shop's own copy"));
    // The list must hold just the old file: a failed download may not leave a half-written or
    // temporary file beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({"frames_official_template.xlsx"}));
  }

  void shouldUploadTheFormAndStoreTheGoodRows() {
    const QString sheet = folder_.filePath(QStringLiteral("new stock.xlsx"));
    // The header is row 1 of the sheet, so the first item is row 2. Row 3 has no brand and row 4
    // has a selling price of 0, which leaves one good row and two refused ones, reported as rows 3
    // and 4.
    writeSheet(sheet, {{"brand", "model_number", "purchase_price", "selling_price", "stock_quantity"},
                       {"Lumen", "LM-1", "40", "110", "3"},
                       {"", "LM-2", "40", "110", "3"},
                       {"Vista", "VS-1", "55", "0", "1"}});

    const BulkImportService::Upload upload = QCoro::waitFor(
        BulkImportService::upload(backend_->baseUrl(), QStringLiteral("frames"), sheet, kShopId));

    QVERIFY2(upload.answer.has_value(), qPrintable(upload.notice));
    QCOMPARE((*upload.answer)["successCount"], Json(1));
    QCOMPARE((*upload.answer)["failedCount"], Json(2));
    const ImportReport report = ImportReport::read(*upload.answer);
    QCOMPARE(report.failures.size(), 2);
    QCOMPARE(report.failures[0].row, QStringLiteral("3"));
    QCOMPARE(report.failures[1].row, QStringLiteral("4"));
    QVERIFY(!report.perfect());

    // The upload is the last entry of the log only as long as nothing else is requested before
    // this line; a listing added above it would be compared instead.
    const Json received = backend_->receivedRequests().back();
    QCOMPARE(received["method"], Json("POST"));
    QCOMPARE(received["path"], Json("/api/inventory/bulk-import"));
    // The shop and the category travel twice, in the query here and as fields of the form below.
    QCOMPARE(received["query"], Json("category=frames&user_id=shop-1"));
    // The log is compared with what loggedBearer makes of the token, not with the token itself.
    QCOMPARE(received["headers"]["authorization"], Json(loggedBearer(token_)));
    QVERIFY(!received["headers"].contains("x-actor-id"));
    // The size is read from the file on disk, as the length of a written workbook is not fixed.
    // ordered_json compares arrays and also the keys of objects in their order, so the parts and
    // their keys have to be listed just as the backend logs them.
    QCOMPARE(received["form"], Json::parse(R"([
      {"name": "category", "content": "frames"},
      {"name": "file", "filename": "new stock.xlsx", "contentType": "application/octet-stream",
       "size": )" + std::to_string(contentOf(sheet).size()) + R"(},
      {"name": "user_id", "content": "shop-1"}])"));
  }

  void shouldImportLensLinesWithThePowersAsTheFormWritesThem() {
    const QString sheet = folder_.filePath(QStringLiteral("lenses.xlsx"));
    // Rows 2 and 3 are good. Row 4 lacks the type, row 5 has a sphere that is no number, and row 6
    // has a quantity that is not whole.
    writeSheet(sheet, {{"brand", "type", "index", "coating", "sph", "cyl", "add_power", "quantity", "price", "barcode"},
                       {"ClearSight", "Single Vision", "1.56", "ARC, Blue Cut", "-2.25", "-0.5", "", "4", "800", "5301000"},
                       {"Zeiss", "Progressive", "1.6", "", "1", "0", "2", "", "4200", ""},
                       {"Hoya", "", "", "", "-1", "", "", "1", "90", ""},
                       {"Hoya", "Bifocal", "", "", "plano", "", "", "1", "90", ""},
                       {"Hoya", "Bifocal", "", "", "-1", "", "", "1.5", "90", ""}});

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), QStringLiteral("lens"), sheet, kShopId));

    QVERIFY2(upload.answer.has_value(), qPrintable(upload.notice));
    QStringList refused;
    for (const ImportFailure& failure : ImportReport::read(*upload.answer).failures) {
      // The identifier is made of the brand, type and sphere cells that are filled in: row 4 has
      // no type and so reads "Hoya -1", while row 6 reads "Hoya Bifocal -1".
      refused << QStringLiteral("%1 %2").arg(failure.row).arg(failure.identifier);
    }
    QCOMPARE((*upload.answer)["successCount"], Json(2));
    QCOMPARE(refused, QStringList({"4 Hoya -1", "5 Hoya Bifocal plano", "6 Hoya Bifocal -1"}));
    // The list is read with a bare client and the shop's token, so the checks below see the JSON
    // as the backend stores it, before any model of the app has read it.
    const HttpReply listed = HttpTestClient().send("GET", backend_->url(QStringLiteral("/api/inventory/lens")), {},
                                                   {{"Authorization", "Bearer " + token_.toUtf8()}});
    const Json rows = listed.json()["data"];
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0]["sph"], Json("-2.25"));
    // Powers are stored as text with a sign and two decimals, whatever the cell held: "-0.5"
    // becomes "-0.50", "1" becomes "+1.00" and "0" becomes "+0.00".
    QCOMPARE(rows[0]["cyl"], Json("-0.50"));
    // The single cell "ARC, Blue Cut" is split at the comma and trimmed into a list, under the key
    // "coatings" although the column is called "coating".
    QCOMPARE(rows[0]["coatings"], Json({"ARC", "Blue Cut"}));
    QCOMPARE(rows[0]["quantity"], Json(4));
    QCOMPARE(rows[0]["user_id"], Json("shop-1"));
    QCOMPARE(rows[1]["sph"], Json("+1.00"));
    QCOMPARE(rows[1]["cyl"], Json("+0.00"));
    // Unlike the sphere and cylinder, the add power of a lens is stored as a number; the text
    // "2.00" would not be equal to it.
    QCOMPARE(rows[1]["add_power"], Json(2.0));
    // The quantity cell of this row was left empty, which counts as 0 and does not refuse the row.
    QCOMPARE(rows[1]["quantity"], Json(0));
  }

  // Two bad rows in each list's sheet; the good ones come back through the list's own
  // route as its screens read them.
  void shouldStoreEachListsGoodRowsAsItsRoutesReadThem_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<Json>("sheet");
    // One entry for each refused row: its number, its identifier and the first word of the reason,
    // which is the quoted name of the column at fault.
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("listPath");
    QTest::addColumn<Json>("firstStored");

    // Row 3 has no brand and row 4 has a quantity of 2.5. The expiry of row 5 is a spreadsheet day
    // number: 46388 is 2027-01-01, so 46538, 150 days later, is 2027-05-31.
    QTest::newRow("contact lenses")
        << "contact_lens"
        << Json::parse(R"([
             ["brand", "lens_type", "sph", "cyl", "add_power", "quantity", "price", "coatings", "expiry_date",
              "base_curve", "material"],
             ["Acuvue", "Monthly", "-2.5", "", "", "6", "45.5", "UV, Moisture Seal", "2027-05-31", "8.6", ""],
             ["", "Daily", "-1", "", "", "2", "10", "", "", "", ""],
             ["Biofinity", "Toric", "-1.25", "-0.75", "", "2.5", "30", "", "", "", ""],
             ["Air Optix", "Multifocal", "+0.5", "", "1.5", "3", "", "", "46538", "", "Silicone"]])")
        << QStringList({"3 Daily -1 \"brand\"", "4 Biofinity Toric -1.25 \"quantity\""})
        << "/api/inventory/contact-lenses"
        << Json::parse(R"({"brand": "Acuvue", "lens_type": "Monthly", "sph": "-2.50", "cyl": null, "quantity": 6,
                           "price": 45.5, "purchase_price": 0, "coatings": ["UV", "Moisture Seal"],
                           "expiry_date": "2027-05-31", "base_curve": "8.6", "material": null,
                           "user_id": "shop-1"})");
    // The raw string needs the delimiter "sheet" because the cell =SUM(B2:B9) ends in a bracket
    // and a quote, which would close a plain raw string. Row 3 has no name, and "1,200" in row 4
    // is refused as a purchase price. The category "sunglasses" is matched without regard to case
    // and stored as "Sunglasses".
    QTest::newRow("products")
        << "products"
        << Json::parse(R"sheet([
             ["name", "brand", "category", "purchase_price", "selling_price", "quantity", "supplier"],
             ["Aviator Classic", "Ray-Ban", "sunglasses", "60", "150.5", "4", "Lux Trading"],
             ["", "Oakley", "Sunglasses", "1", "2", "3", ""],
             ["Lens Cleaner", "", "", "1,200", "5", "1", ""],
             ["=SUM(B2:B9)", "", "Other", "", "", "", ""]])sheet")
        << QStringList({"3 Oakley \"name\"", "4 Lens Cleaner \"purchase_price\""}) << "/api/inventory/products"
        << Json::parse(R"({"name": "Aviator Classic", "brand": "Ray-Ban", "barcode": "", "purchase_price": 60.0,
                           "selling_price": 150.5, "quantity": 4, "description": "", "supplier": "Lux Trading",
                           "supplier_contact": "", "name_lower": "aviator classic", "brand_lower": "ray-ban",
                           "supplier_lower": "lux trading", "category": "Sunglasses", "user_id": "shop-1"})");
  }

  void shouldStoreEachListsGoodRowsAsItsRoutesReadThem() {
    QFETCH(QString, category);
    QFETCH(Json, sheet);
    QFETCH(QString, listPath);
    QFETCH(Json, firstStored);
    const QString file = folder_.filePath(category + QStringLiteral(".xlsx"));
    QList<QStringList> rows;
    for (const Json& row : sheet) {
      QStringList cells;
      for (const Json& cell : row) {
        // Each cell in the data has to be JSON text, numbers included, as get<std::string>()
        // throws on any other type.
        cells << QString::fromStdString(cell.get<std::string>());
      }
      rows << cells;
    }
    writeSheet(file, rows);

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), category, file, kShopId));

    QVERIFY2(upload.answer.has_value(), qPrintable(upload.notice));
    QCOMPARE((*upload.answer)["successCount"], Json(2));
    QCOMPARE((*upload.answer)["failedCount"], Json(2));
    QStringList refused;
    for (const ImportFailure& failure : ImportReport::read(*upload.answer).failures) {
      // Just the first word of the reason is kept, so the rest of its sentence can be reworded
      // without touching the data rows.
      refused << failure.row + QLatin1Char(' ') + failure.identifier + QLatin1Char(' ') + failure.reason.section(' ', 0, 0);
    }
    QTEST(refused, "refused");
    // The rows come oldest first, so stored[0] is the first good row of the sheet and stored[1]
    // the second.
    const Json stored = listed(listPath);
    QCOMPARE(stored.size(), std::size_t(2));
    for (const auto& [key, value] : firstStored.items()) {
      // Looked up before it is read, because the [] of a constant JSON object may not be used with
      // a missing key. Only the expected keys are compared, so the backend may add others, such as
      // an id.
      QVERIFY2(stored[0].contains(key), key.c_str());
      QCOMPARE(stored[0][key], value);
    }
    if (category == QStringLiteral("contact_lens")) {
      for (const Json& row : stored) {
        // The stored row must also pass the app's own reader, which the contact lens screens rely
        // on.
        const RecordRead<ContactLensItemCL> lens = ContactLensItemCL::fromJson(row);
        QVERIFY2(lens.ok(), qPrintable(lens.error()));
      }
      // For contact lenses the add power is text with two decimals, while the lens list keeps it
      // as a number.
      QCOMPARE(stored[1]["add_power"], Json("1.50"));
      QCOMPARE(stored[1]["expiry_date"], Json("2027-05-31"));
    } else {
      // A name that looks like a formula has to come back as the same text, neither calculated nor
      // dropped.
      QCOMPARE(stored[1]["name"], Json("=SUM(B2:B9)"));
      QCOMPARE(stored[1]["quantity"], Json(0));
      // This row filled in only a name and a category, so the loop shows that the columns left
      // empty still get their keys.
      for (const char* key : {"id", "user_id", "name", "brand", "barcode", "purchase_price", "selling_price", "quantity",
                              "description", "supplier", "supplier_contact", "created_at", "updated_at", "name_lower",
                              "brand_lower", "supplier_lower", "category"}) {
        QVERIFY2(stored[1].contains(key), key);
      }
      // The product routes list every item with the server's own stamp of its creation.
      QVERIFY(QDateTime::fromString(QString::fromStdString(stored[1]["created_at"].get<std::string>()),
                                    Qt::ISODateWithMs)
                  .isValid());
    }
  }

  // A sheet leaves its empty rows out of the file; the report must still name the row
  // the shop sees.
  void shouldNumberTheRowsAsTheSheetShowsThem() {
    const QString file = folder_.filePath(QStringLiteral("gaps.xlsx"));
    {
      // The cells are written one by one because writeSheet() writes each row it is given and so
      // cannot leave one out. The inner block ends the writer before the upload opens the file.
      XlsxSheetFile sheet(file);
      sheet.write(0, 0, QStringLiteral("name"));
      sheet.write(0, 1, QStringLiteral("quantity"));
      sheet.write(1, 0, QStringLiteral("Case"));
      // Rows are counted from 0 here, so 5 is row 6 on the screen. It has a quantity but no name
      // and is refused; counted among the written rows alone it would be wrongly reported as row
      // 3.
      sheet.write(5, 1, QStringLiteral("3"));
      QVERIFY(!sheet.close());
    }

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), QStringLiteral("products"), file, kShopId));

    QVERIFY2(upload.answer.has_value(), qPrintable(upload.notice));
    const ImportReport report = ImportReport::read(*upload.answer);
    QCOMPARE(report.successCount, 1);
    QCOMPARE(report.failures.size(), 1);
    QCOMPARE(report.failures[0].row, QStringLiteral("6"));
  }

  void shouldRefuseASheetBeyondTheLimits_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("notice");

    // One byte above the limit. The content is no workbook either, so the expected notice also
    // shows that the size is judged before the format.
    QTest::newRow("above 5 MB") << 0 << QByteArray(5 * 1024 * 1024 + 1, 'x')
                                << "The file is larger than 5 MB; split it into smaller sheets" + BulkImportService::tips();
    // 20,001 items below the header are above the limit whether or not the header is counted.
    QTest::newRow("above 20,000 rows") << 20001 << QByteArray()
                                       << "The sheet has more than 20,000 rows; split it into smaller sheets" +
                                              BulkImportService::tips();
  }

  void shouldRefuseASheetBeyondTheLimits() {
    QFETCH(int, rows);
    QFETCH(QByteArray, bytes);
    const QString file = folder_.filePath(QStringLiteral("large.xlsx"));
    // A data row gives either a number of rows or raw bytes; 0 rows selects the bytes.
    if (rows > 0) {
      QList<QStringList> sheet{{"name"}};
      for (int row = 0; row < rows; ++row) {
        sheet << QStringList{QStringLiteral("Cloth %1").arg(row)};
      }
      writeSheet(file, sheet);
    } else {
      writeFile(file, bytes);
    }

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), QStringLiteral("products"), file, kShopId));

    QVERIFY(!upload.answer);
    QTEST(upload.notice, "notice");
    // The refusal covers the whole sheet: the rows within the limit may not be stored either. The
    // list was empty before, since init() reset the backend.
    QCOMPARE(listed(QStringLiteral("/api/inventory/products")).size(), std::size_t(0));
  }

  void shouldTellWhyAnImportFailed_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("notice");

    // The tips follow the notices about a refused sheet or a missing answer. The general notice
    // about an unexpected error stands without them.
    const QString tips = BulkImportService::tips();
    QTest::newRow("a refusal with its reason") << Json{{"status", 422}, {"body", {{"message", "Row 2 is empty"}}}}
                                               << kShopId << "Row 2 is empty" + tips;
    QTest::newRow("a refusal without one") << Json{{"status", 400}, {"raw_body", "no"}} << kShopId
                                           << "Validation Check Failed." + tips;
    QTest::newRow("no answer") << Json{{"drop", true}} << kShopId << "Validation Check Failed." + tips;
    // A 202 is a success in HTTP, yet only an answer carrying a report counts as an import.
    QTest::newRow("an odd success") << Json{{"status", 202}, {"body", {{"queued", true}}}} << kShopId
                                    << "An unexpected file processing error occurred.";
    QTest::newRow("an answer that is no map") << Json{{"status", 200}, {"body", Json::array()}} << kShopId
                                              << "An unexpected file processing error occurred.";
    // A null rule means that nothing is injected. The missing piece is the user id, and the notice
    // is the general one even though the file is no workbook either.
    QTest::newRow("no shop in the session") << Json() << QString()
                                            << "An unexpected file processing error occurred.";
    QTest::newRow("a file that is no workbook") << Json() << kShopId
                                                << "The file is not an Excel workbook (.xlsx)" + tips;
  }

  void shouldTellWhyAnImportFailed() {
    QFETCH(Json, rule);
    QFETCH(QString, userId);
    // Without a rule the backend judges the file itself, which is how its own message about the
    // workbook comes about.
    if (!rule.is_null()) {
      rule["path"] = "/api/inventory/bulk-import";
      backend_->inject(rule);
    }
    const QString file = folder_.filePath(QStringLiteral("notes.xlsx"));
    // The content matters only in the rows without a rule; an injected answer does not depend on
    // it.
    writeFile(file, "not a workbook");

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), QStringLiteral("frames"), file, userId));

    QVERIFY(!upload.answer);
    QTEST(upload.notice, "notice");
  }

  void shouldReadTheReportWithItsDefaults_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("fallbackReasonKey");
    // The counts are written as 5LL and the like because Qt Test wants a value of exactly the
    // column's type, and a plain 5 would be an int.
    QTest::addColumn<qint64>("added");
    QTest::addColumn<qint64>("refused");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<bool>("perfect");

    const QString described = QStringLiteral("invalid_formatting_desc");
    QTest::newRow("all added, no list") << Json{{"successCount", 5}, {"failedCount", 0}} << described << 5LL << 0LL
                                        << QStringList() << true;
    // A failure without an index takes its place in the list plus 2, for the header and for
    // counting from 1: the first one becomes row 2. The second brings its own index, 17, but no
    // identifier or reason, and gets the default for both.
    QTest::newRow("rows by position unless given")
        << Json::parse(R"({"successCount": 1, "failedCount": 2,
                           "failures": [{"identifier": "Lumen", "reason": "no price"}, {"index": 17}]})")
        << described << 1LL << 2LL
        << QStringList({"2|Lumen|no price", "17|Unknown item|The row is not filled in as the template asks"}) << false;
    // The default follows the place in the list and not the index before it: place 2, counted from
    // 0, gives row 4 and not 12. perfect() goes by failedCount, which is missing here and read as
    // 0, so it is true in spite of the three failures.
    QTest::newRow("no index in third place is row 4")
        << Json::parse(R"({"failures": [{"index": 9, "identifier": "a", "reason": "r"},
                                        {"index": 11, "identifier": "b", "reason": "r"},
                                        {"identifier": "c", "reason": "r"}]})")
        << described << 0LL << 0LL << QStringList({"9|a|r", "11|b|r", "4|c|r"}) << true;
    // An identifier or reason given as null is treated like a missing one.
    QTest::newRow("an index that is text is shown as it stands")
        << Json::parse(R"({"failedCount": 1, "failures": [{"index": "A7", "identifier": null, "reason": null}]})")
        << described << 0LL << 1LL << QStringList({"A7|Unknown item|The row is not filled in as the template asks"})
        << false;
    // The expected reason is looked up by its key, which works because data functions run after
    // initTestCase() has loaded the language.
    QTest::newRow("the product list's own fallback reason")
        << Json::parse(R"({"failedCount": 1, "failures": [{"identifier": "Cleaner"}]})")
        << QStringLiteral("invalid_formatting_error") << 0LL << 1LL
        << QStringList({"2|Cleaner|" + l10n::text("invalid_formatting_error")}) << false;
    // The refused count alone is enough to spoil a perfect upload, even when the list names no
    // row.
    QTest::newRow("refused rows without a list are no perfect upload")
        << Json{{"successCount", 3}, {"failedCount", 2}, {"failures", Json::array()}} << described << 3LL << 2LL
        << QStringList() << false;
    QTest::newRow("failed count 2 and no list at all")
        << Json{{"failedCount", 2}} << described << 0LL << 2LL << QStringList() << false;
    QTest::newRow("nothing at all") << Json::object() << described << 0LL << 0LL << QStringList() << true;
    QTest::newRow("counts given as null") << Json{{"successCount", nullptr}, {"failedCount", nullptr}} << described
                                          << 0LL << 0LL << QStringList() << true;
  }

  void shouldReadTheReportWithItsDefaults() {
    QFETCH(Json, answer);
    QFETCH(QString, fallbackReasonKey);

    const ImportReport report = ImportReport::read(answer, fallbackReasonKey);

    QStringList failures;
    for (const ImportFailure& failure : report.failures) {
      // arg() with several values fills the places in one pass, so a "%1" inside a reason would be
      // kept as text.
      failures << QStringLiteral("%1|%2|%3").arg(failure.row, failure.identifier, failure.reason);
    }
    QTEST(report.successCount, "added");
    QTEST(report.failedCount, "refused");
    QTEST(failures, "failures");
    QTEST(report.perfect(), "perfect");
  }

 private:
  // Writes each cell as text, empty ones included, with the first list as the header in row 0.
  static void writeSheet(const QString& path, const QList<QStringList>& rows) {
    XlsxSheetFile file(path);
    for (int row = 0; row < rows.size(); ++row) {
      for (int column = 0; column < rows[row].size(); ++column) {
        file.write(row, column, rows[row][column]);
      }
    }
    // close() has to answer something false or empty for the file to count as written, hence the
    // negation. A failed check returns from this helper, not from the test that called it.
    QVERIFY(!file.close());
  }

  // The caller's rows of a list, oldest first.
  Json listed(const QString& path) {
    const HttpReply reply = HttpTestClient().send("GET", backend_->url(path), {},
                                                  {{"Authorization", "Bearer " + token_.toUtf8()}});
    // An answer without "data" is read as an empty list.
    return reply.json().value("data", Json::array());
  }

  std::unique_ptr<BackendProcess> backend_;
  // Made with the test object and removed from the disk, with all its files, when that object is
  // destroyed.
  QTemporaryDir folder_;
  // Created once and used after each reset of the backend, so a reset has to leave it valid.
  QString token_;
};

ZZ_TEST_GUILESS_MAIN(bulk_import_test, BulkImportTest)
#include "bulk_import_test.moc"
