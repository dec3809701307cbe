// The import templates of each category, as the import wizard downloads them, and the
// import of a sheet filled in on them.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "services/export/xlsx_sheet_file.h"
#include "shop_calls.h"
#include "template_workbook.h"

#include <algorithm>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// These rows count from 0, while the import's reports and its "rows" parameter count from 1 with
// the header as row 1. A cell of row 1 here is therefore in row 2 of a report.
struct Cell {
    int row;
    int column;
    QString text;
};

// A workbook of these cells (rows and columns from 0).
QByteArray workbookOf(const std::vector<Cell>& cells)
{
    // The folder is removed with its content when this goes out of scope, so the bytes are read
    // into memory before the function returns.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.xlsx"));
    {
        // The inner block ends the writer's life before the file is opened for reading. A true
        // result of close() is taken as a failure and gives an empty array, as does a file that
        // cannot be opened afterwards.
        XlsxSheetFile file(path);
        for (const Cell& cell : cells)
            file.write(cell.row, cell.column, cell.text);
        if (file.close())
            return {};
    }
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// A workbook of a header row and the rows below it.
QByteArray sheetOf(const std::vector<std::vector<std::string>>& rows)
{
    // Rows may differ in length, since each one contributes just the cells it has. An empty text
    // is passed on as a cell too.
    std::vector<Cell> cells;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            cells.push_back({int(row), int(column), QString::fromStdString(rows[row][column])});
    }
    return workbookOf(cells);
}

// A workbook of one header row and one row below it.
QByteArray workbook(const std::vector<std::string>& header, const std::vector<std::string>& row)
{
    std::vector<Cell> cells;
    // The header's length drives the loop, so the row needs at least as many entries as the
    // header. Columns to be left blank are given as empty texts.
    for (std::size_t column = 0; column < header.size(); ++column) {
        cells.push_back({0, int(column), QString::fromStdString(header[column])});
        cells.push_back({1, int(column), QString::fromStdString(row[column])});
    }
    return workbookOf(cells);
}

} // namespace

class ImportRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }

    // Uploads are remembered: the same file sent again gets its first report. Without a fresh
    // start before each data row, a row sending the same sheet as the one before would not be
    // imported anew.
    void init() { shops_->backend.reset(); }

    void cleanupTestCase() { shops_.reset(); }

    void shouldHandOutAWorkbookPerCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("status");

        for (const char* category : {"frames", "lens", "contact_lens", "products"})
            QTest::newRow(category) << QString::fromLatin1(category) << 200;
        QTest::newRow("another") << QStringLiteral("sunglasses") << 404;
        // %2F is an encoded slash, so the name decodes to "../frames". It must be treated as an
        // unknown category and not be resolved to the frames template.
        QTest::newRow("a path in disguise") << QStringLiteral("..%2Fframes") << 404;
    }

    void shouldHandOutAWorkbookPerCategory()
    {
        QFETCH(QString, category);
        QFETCH(int, status);

        const HttpReply reply = shops_->callAs(shops_->ownToken, "GET", "/api/inventory/templates/" + category);

        QCOMPARE(reply.status, status);
        // An xlsx workbook is a ZIP archive, which begins with these four bytes. A refusal must
        // not carry a workbook, so the check runs both ways.
        QCOMPARE(reply.body.startsWith("PK\x03\x04"), status == 200);
    }

    // Every template's columns are the ones its import reads: a row filled in on the
    // template with the least a row needs is stored.
    void shouldStoreARowFilledInOnEachTemplate_data()
    {
        // The values are texts, numbers included, because they are written into the sheet as text
        // cells.
        QTest::addColumn<QString>("category");
        QTest::addColumn<Json>("filled");

        QTest::newRow("frames") << "frames"
                                << Json {{"brand", "Lumen"}, {"model_number", "LM-1"}, {"purchase_price", "40"},
                                       {"selling_price", "110"}, {"stock_quantity", "3"}};
        QTest::newRow("lens") << "lens" << Json {{"type", "Single Vision"}, {"sph", "-1"}};
        QTest::newRow("contact_lens") << "contact_lens"
                                      << Json {{"brand", "Acuvue"}, {"lens_type", "Daily"}, {"sph", "-1"},
                                             {"quantity", "2"}};
        QTest::newRow("products") << "products" << Json {{"name", "Case"}, {"selling_price", "12.5"}, {"quantity", "2"}};
    }

    void shouldStoreARowFilledInOnEachTemplate()
    {
        QFETCH(QString, category);
        QFETCH(Json, filled);
        // The result is followed without a check for null, so the data rows may name only
        // categories that have a template.
        const std::vector<std::string>& header = *shop_backend::TemplateWorkbook::columns(category.toStdString());
        std::vector<std::string> row;
        // The row follows the template's own column order; columns without a value in the table
        // get an empty text.
        for (const std::string& column : header)
            row.push_back(filled.value(column, std::string()));
        // A name in the table that the template lacks would be dropped silently by the loop above.
        // Counting the columns that are found catches it: for "lens", both "type" and "sph" must
        // be among them.
        QCOMPARE(std::count_if(header.begin(), header.end(), [&](const std::string& column) { return filled.contains(column); }),
            std::ptrdiff_t(filled.size()));

        const HttpReply reply = shops_->upload(shops_->ownToken,
            "/api/inventory/bulk-import?category=" + category + "&user_id=shop-a", {}, workbook(header, row));

        // A status of 200 does not say that rows were stored, since an import with refused rows
        // answers 200 too. The failures and the count are therefore checked as well.
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json()["failures"], Json::array());
        QCOMPARE(reply.json()["successCount"], Json(1));
    }

    // A column the template does not have is not read: two rows naming one "id" are two
    // frames of their own ids.
    void shouldReadTheTemplatesColumnsOnly()
    {
        const std::vector<std::string> header { "id", "brand", "model_number", "purchase_price", "selling_price",
            "stock_quantity", "user_id" };
        std::vector<Cell> cells;
        for (int row = 0; row < 3; ++row) {
            // Both frame rows carry the id "frame-x" and the shop "shop-b", which the import must
            // ignore. Their model numbers, LM-1 and LM-2, keep them two different frames.
            const std::vector<std::string> values = row == 0
                ? header
                : std::vector<std::string> { "frame-x", "Lumen", "LM-" + std::to_string(row), "40", "110", "3", "shop-b" };
            for (std::size_t column = 0; column < values.size(); ++column)
                cells.push_back({ row, int(column), QString::fromStdString(values[column]) });
        }

        const HttpReply reply = shops_->upload(
            shops_->ownToken, QStringLiteral("/api/inventory/bulk-import?category=frames"), {}, workbookOf(cells));

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json()["successCount"], Json(2));
        const Json frames
            = shops_->callAs(shops_->ownToken, "GET", QStringLiteral("/api/inventory/frames")).json()["data"];
        QCOMPARE(frames.size(), std::size_t(2));
        // Had the "id" column been read, both rows would claim "frame-x"; the ids must differ from
        // each other and from that text.
        QVERIFY(frames[0]["id"] != frames[1]["id"]);
        for (const Json& frame : frames) {
            QVERIFY(frame["id"] != Json("frame-x"));
            QCOMPARE(frame["user_id"], Json("shop-a"));
        }
    }

    // The shop is the token's: the form's "user_id" is not read, and a query naming
    // another shop is refused.
    void shouldImportIntoTheCallersShopOnly()
    {
        const QByteArray sheet = workbook({"name"}, {"Case"});

        // The same sheet is sent twice with the caller's own token, first with the other shop
        // named in the form, then with it named in the query. Only the query is read, so only the
        // second is refused.
        const HttpReply formOfAnother = shops_->upload(shops_->ownToken,
            QStringLiteral("/api/inventory/bulk-import?category=products"), {{"user_id", "shop-b"}}, sheet);
        const HttpReply queryOfAnother = shops_->upload(shops_->ownToken,
            QStringLiteral("/api/inventory/bulk-import?category=products&user_id=shop-b"), {}, sheet);

        QCOMPARE(formOfAnother.status, 200);
        QCOMPARE(queryOfAnother.status, 403);
        const Json own = shops_->callAs(shops_->ownToken, "GET", QStringLiteral("/api/inventory/products")).json()["data"];
        const Json other
            = shops_->callAs(shops_->otherToken, "GET", QStringLiteral("/api/inventory/products")).json()["data"];
        // One row in the caller's shop and none in the other shows that the form's "user_id"
        // neither redirected the import nor copied it.
        QCOMPARE(own.size(), std::size_t(1));
        QCOMPARE(own[0]["user_id"], Json("shop-a"));
        QCOMPARE(other.size(), std::size_t(0));
    }

    // A small file can name a great sheet: it is refused while it is read, before the
    // backend holds it.
    void shouldRefuseASheetPastItsLimits_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const Cell header { 0, 0, QStringLiteral("name") };
        // With the header in row 0, row 20000 is the 20,000th below it, the last one allowed. Just
        // two cells are filled, so the limit concerns how far down the sheet reaches and not how
        // many rows have content.
        QTest::newRow("20,000 rows below the header")
            << workbookOf({ header, { 20000, 0, QStringLiteral("Case") } }) << 200 << QString();
        QTest::newRow("a row past them") << workbookOf({ header, { 20001, 0, QStringLiteral("Case") } }) << 422
                                         << QStringLiteral("The sheet has more than 20,000 rows; split it into smaller sheets");
        std::vector<Cell> lastColumn { header };
        // 16383 counts from 0 and is the last column an xlsx sheet can have. Filled up from the
        // first column, 400 such rows would come to about 6.5 million cells.
        for (int row = 1; row <= 400; ++row)
            lastColumn.push_back({ row, 16383, QStringLiteral("x") });
        QTest::newRow("a cell in the last column of each row")
            << workbookOf(lastColumn) << 422
            << QStringLiteral("The sheet has a filled cell past its first 256 columns; remove the columns the "
                              "template does not have");
        std::vector<Cell> lastAllowedColumn { header };
        // Column 255 from 0 is the 256th, so the column limit is kept. The gaps before it count as
        // cells: 4,000 rows of 256 make 1,024,000, past the 1,000,000, although only about 4,000
        // cells are filled.
        for (int row = 1; row <= 4000; ++row)
            lastAllowedColumn.push_back({ row, 255, QStringLiteral("x") });
        QTest::newRow("a cell in column 256 of 4,000 rows")
            << workbookOf(lastAllowedColumn) << 422
            << QStringLiteral("The sheet holds more than 1,000,000 cells; remove the columns the template does not "
                              "have, or split it into smaller sheets");
        // A file of a few kB: the workbook holds the text once, each cell names it.
        std::vector<Cell> longTexts { header };
        // 1,200 times 30,000 characters is 36,000,000, which is past 32 MB. Rows and cells stay
        // far below their own limits, so only the limit on text can refuse this sheet.
        for (int row = 1; row <= 1200; ++row)
            longTexts.push_back({ row, 0, QString(30000, QLatin1Char('a')) });
        QTest::newRow("one long text in 1,200 cells")
            << workbookOf(longTexts) << 422
            << QStringLiteral("The sheet holds more than 32 MB of text; split it into smaller sheets");
    }

    void shouldRefuseASheetPastItsLimits()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(int, status);
        QFETCH(QString, message);

        const HttpReply reply = shops_->upload(
            shops_->ownToken, QStringLiteral("/api/inventory/bulk-import?category=products"), {}, sheet);

        QCOMPARE(reply.status, status);
        // The accepted sheet has an empty message in the table, and there is no refusal to
        // compare; its status alone is checked.
        if (!message.isEmpty())
            QCOMPARE(QString::fromStdString(reply.json()["message"].get<std::string>()), message);
    }

    // An upload repeated after its answer was lost stores nothing twice.
    void shouldAnswerTheSameFileWithItsFirstReport()
    {
        const QByteArray sheet = workbook({"name", "barcode"}, {"Case", "P-1"});
        const QString path = QStringLiteral("/api/inventory/bulk-import?category=products");

        // The same bytes go out three times. The caller's shop must get its first report back,
        // while for the other shop the file is new and is imported.
        const HttpReply first = shops_->upload(shops_->ownToken, path, {}, sheet);
        const HttpReply again = shops_->upload(shops_->ownToken, path, {}, sheet);
        const HttpReply otherShop = shops_->upload(shops_->otherToken, path, {}, sheet);

        QCOMPARE(first.status, 200);
        QCOMPARE(first.json()["successCount"], Json(1));
        QCOMPARE(again.status, 200);
        // The whole report is compared: the repeat still says that one row was stored, although it
        // stores nothing. The single product counted at the end proves that.
        QCOMPARE(again.json(), first.json());
        QCOMPARE(otherShop.json()["successCount"], Json(1));
        const Json own = shops_->callAs(shops_->ownToken, "GET", QStringLiteral("/api/inventory/products")).json()["data"];
        QCOMPARE(own.size(), std::size_t(1));
    }

    // A scan must find one item: a row whose barcode an item of the shop or an earlier row
    // carries is refused by its row number, and the others are stored.
    void shouldRefuseARowWhoseBarcodeIsTaken()
    {
        const QString path = QStringLiteral("/api/inventory/bulk-import?category=products");
        // This first import puts an item with barcode F-9 into the shop, for the first row of the
        // next sheet to clash with.
        QCOMPARE(shops_->upload(shops_->ownToken, path, {}, workbook({"name", "barcode"}, {"Lens cloth", "F-9"}))
                     .json()["successCount"],
            Json(1));
        // " F-9 " has spaces around it and must still count as F-9. The two rows with P-1 clash
        // within the sheet, where the earlier one wins. The last row has no barcode, which is no
        // clash.
        const std::vector<Cell> cells {{0, 0, QStringLiteral("name")}, {0, 1, QStringLiteral("barcode")},
            {1, 0, QStringLiteral("Cord")}, {1, 1, QStringLiteral(" F-9 ")}, {2, 0, QStringLiteral("Case")},
            {2, 1, QStringLiteral("P-1")}, {3, 0, QStringLiteral("Cloth")}, {3, 1, QStringLiteral("P-1")},
            {4, 0, QStringLiteral("Spray")}};

        const HttpReply reply = shops_->upload(shops_->ownToken, path, {}, workbookOf(cells));

        QCOMPARE(reply.status, 200);
        const Json report = reply.json();
        // "Case" and "Spray" are stored; "Cord" and "Cloth" are refused.
        QCOMPARE(report["successCount"], Json(2));
        QCOMPARE(report["failures"].size(), std::size_t(2));
        // Numbers in the report are the sheet's own, the header being row 1: "Cord" is in row 2
        // and "Cloth" in row 4.
        QCOMPARE(report["failures"][0]["index"], Json(2));
        QCOMPARE(report["failures"][0]["reason"], Json("Another item of the shop carries the barcode F-9"));
        QCOMPARE(report["failures"][1]["index"], Json(4));
        QCOMPARE(report["failures"][1]["reason"], Json("The barcode P-1 is on an earlier row of this sheet"));
    }

    // The report says which row failed and why; the sheet mended and imported again, whole
    // or only its failed rows, stores that row and nothing twice.
    void shouldStoreNothingTwiceFromACorrectedSheet_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<Json>("alreadyImported");
        // Sent whole, the sheet has its three stored rows recognised and counted. Limited to row
        // 5, the import passes over the other rows, so none is counted as imported already.
        QTest::newRow("the whole sheet again") << QString() << Json(3);
        QTest::newRow("only the failed row") << QStringLiteral("&rows=5") << Json(0);
    }

    void shouldStoreNothingTwiceFromACorrectedSheet()
    {
        QFETCH(QString, rows);
        QFETCH(Json, alreadyImported);
        const std::vector<std::string> header {"brand", "model_number", "purchase_price", "selling_price",
            "stock_quantity", "barcode"};
        // The first two rows have barcodes and the third has none, so a stored row must be
        // recognised without one too. The last row fails because its price "ninety" is no number.
        std::vector<std::vector<std::string>> sheet {header, {"Lumen", "LM-1", "40", "110", "3", "FR-1"},
            {"Lumen", "LM-2", "40", "110", "2", "FR-2"}, {"Vista", "VS-8", "30", "90", "4", ""},
            {"Vista", "VS-9", "30", "ninety", "1", ""}};
        const QString path = QStringLiteral("/api/inventory/bulk-import?category=frames");
        const Json first = shops_->upload(shops_->ownToken, path, {}, sheetOf(sheet)).json();
        QCOMPARE(first["successCount"], Json(3));
        QCOMPARE(first["failures"].size(), std::size_t(1));
        QCOMPARE(first["failures"][0]["index"], Json(5));
        // sheet[4] is row 5 of the sheet and column 3 is the selling price. The change also makes
        // this a different file, so it is not answered with the first report.
        sheet[4][3] = "90";

        const HttpReply again = shops_->upload(shops_->ownToken, path + rows, {}, sheetOf(sheet));

        QCOMPARE(again.status, 200);
        QCOMPARE(again.json()["successCount"], Json(1));
        QCOMPARE(again.json()["failedCount"], Json(0));
        QCOMPARE(again.json()["alreadyImportedCount"], alreadyImported);
        const Json frames
            = shops_->callAs(shops_->ownToken, "GET", QStringLiteral("/api/inventory/frames?limit=50")).json()["data"];
        QCOMPARE(frames.size(), std::size_t(4));
        // The stocks are 3, 2, 4 and 1, which makes 10. A row stored or added a second time would
        // raise the sum even if the number of frames stayed right.
        long long units = 0;
        for (const Json& frame : frames)
            units += frame["stock_quantity"].get<long long>();
        QCOMPARE(units, 10LL);
    }

    // Lens lines add to the stock of their power: lines imported before add nothing again.
    void shouldAddOnlyTheNewLensLinesOfASheetImportedAgain()
    {
        const std::vector<std::string> header {"brand", "type", "sph", "quantity"};
        const QString path = QStringLiteral("/api/inventory/bulk-import?category=lens");
        const std::vector<std::string> first {"Zeiss", "Single Vision", "-1", "5"};
        const std::vector<std::string> second {"Zeiss", "Single Vision", "-1.25", "5"};
        const std::vector<std::string> third {"Zeiss", "Single Vision", "-1.5", "5"};
        QCOMPARE(shops_->upload(shops_->ownToken, path, {}, sheetOf({header, first, second})).json()["successCount"],
            Json(2));

        // The two known lines come again together with a new one, in a file that differs from the
        // first and so is read row by row.
        const Json report = shops_->upload(shops_->ownToken, path, {}, sheetOf({header, first, second, third})).json();

        QCOMPARE(report["successCount"], Json(1));
        QCOMPARE(report["alreadyImportedCount"], Json(2));
        // The expected identifier is copied from the report itself, so its wording is not checked
        // here, only that the entry is for row 2 and has no further members.
        QCOMPARE(report["alreadyImported"][0], (Json {{"index", 2}, {"identifier", report["alreadyImported"][0]["identifier"]}}));
        const Json lenses
            = shops_->callAs(shops_->ownToken, "GET", QStringLiteral("/api/inventory/lens?limit=50")).json()["data"];
        long long units = 0;
        for (const Json& lens : lenses)
            units += lens["quantity"].get<long long>();
        // Three lines of 5 make 15; adding the first two again would give 25.
        QCOMPARE(units, 15LL);
    }

    void shouldRefuseRowsThatAreNoRowNumbers_data()
    {
        QTest::addColumn<QString>("rows");
        // Row 1 is the header, so it cannot be asked for as a row to import.
        QTest::newRow("the header") << "1";
        QTest::newRow("a word") << "four";
        // One bad entry refuses the list as a whole, even though 4 and 7 are well formed.
        QTest::newRow("an empty entry") << "4,,7";
        QTest::newRow("a sign") << "-4";
    }

    void shouldRefuseRowsThatAreNoRowNumbers()
    {
        QFETCH(QString, rows);
        const HttpReply reply = shops_->upload(shops_->ownToken,
            "/api/inventory/bulk-import?category=products&rows=" + rows, {}, workbook({"name"}, {"Case"}));

        QCOMPARE(reply.status, 422);
    }

    void shouldRefuseAnImportWithoutAWorkbook()
    {
        // Category and shop are valid and the body is an empty JSON object, so the missing
        // workbook is what remains to be refused.
        const HttpReply reply = shops_->callAs(shops_->ownToken, "POST",
            "/api/inventory/bulk-import?category=frames&user_id=shop-a", nlohmann::ordered_json::object());

        QCOMPARE(reply.status, 422);
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(import_routes_test, ImportRoutesTest)
#include "import_routes_test.moc"
