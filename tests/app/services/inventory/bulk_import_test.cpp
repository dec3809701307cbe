// The spreadsheet import against the local backend: the template download and what it
// leaves on disk, the upload as the backend receives it, the notices of its failures,
// and the report read from its answer.

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "services/export/xlsx_sheet_file.h"
#include "services/http/session_token.h"
#include "services/inventory/bulk_import_service.h"
#include "services/inventory/import_report.h"
#include "test_harness.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kShop = QStringLiteral("shop-1");

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

}  // namespace

class BulkImportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    backend_ = std::make_unique<BackendProcess>();
    QVERIFY(backend_->isRunning());
    token_ = backend_->createToken(QStringLiteral("owner-1"), kShop, QStringLiteral("owner"));
    Localizer::instance().setAssetsPath(QStringLiteral(ZZ_ASSETS_DIR));
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void init() {
    backend_->reset();
    TestHarness::resetGlobalState();
    SessionToken::set(token_);
    QVERIFY(folder_.isValid());
  }

  void cleanupTestCase() { backend_.reset(); }

  void shouldNameTheTemplateAfterItsCategory_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("frames") << "frames" << "frames_official_template.xlsx";
    QTest::newRow("lens") << "lens" << "lens_official_template.xlsx";
  }

  void shouldNameTheTemplateAfterItsCategory() {
    QFETCH(QString, category);

    const BulkImportService::Download download =
        QCoro::waitFor(BulkImportService::downloadTemplate(backend_->baseUrl(), category, folder_.path()));

    QVERIFY2(download.saved, qPrintable(download.error));
    QTEST(QFileInfo(download.path).fileName(), "fileName");
    QVERIFY(contentOf(download.path).startsWith("PK\x03\x04"));
  }

  void shouldKeepAnEarlierTemplateWhenTheDownloadFails_data() {
    QTest::addColumn<Json>("rule");

    QTest::newRow("a server error") << Json{{"status", 500}, {"body", {{"message", "down"}}}};
    QTest::newRow("an answer that is no workbook") << Json{{"status", 200}, {"raw_body", "<html>proxy</html>"}};
    QTest::newRow("no answer") << Json{{"drop", true}};
    QTest::newRow("too slow") << Json{{"delay_ms", 3000}};
  }

  void shouldKeepAnEarlierTemplateWhenTheDownloadFails() {
    QFETCH(Json, rule);
    rule["path"] = "/api/inventory/templates/frames";
    backend_->inject(rule);
    const QTemporaryDir folder;
    const QString earlier = folder.filePath(QStringLiteral("frames_official_template.xlsx"));
    writeFile(earlier, "the shop's own copy");

    const BulkImportService::Download download = QCoro::waitFor(
        BulkImportService::downloadTemplate(backend_->baseUrl(), QStringLiteral("frames"), folder.path(),
                                            std::chrono::milliseconds(1000)));

    QVERIFY(!download.saved);
    QVERIFY(!download.error.isEmpty());
    QCOMPARE(contentOf(earlier), QByteArray("the shop's own copy"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({"frames_official_template.xlsx"}));
  }

  void shouldUploadTheFormAndStoreTheGoodRows() {
    const QString sheet = folder_.filePath(QStringLiteral("new stock.xlsx"));
    writeSheet(sheet, {{"brand", "model_number", "purchase_price", "selling_price", "stock_quantity"},
                       {"Lumen", "LM-1", "40", "110", "3"},
                       {"", "LM-2", "40", "110", "3"},
                       {"Vista", "VS-1", "55", "0", "1"}});

    const BulkImportService::Upload upload = QCoro::waitFor(
        BulkImportService::upload(backend_->baseUrl(), QStringLiteral("frames"), sheet, kShop));

    QVERIFY2(upload.answer.has_value(), qPrintable(upload.notice));
    QCOMPARE((*upload.answer)["successCount"], Json(1));
    QCOMPARE((*upload.answer)["failedCount"], Json(2));
    const ImportReport report = ImportReport::read(*upload.answer);
    QCOMPARE(report.failures.size(), 2);
    QCOMPARE(report.failures[0].row, 3);
    QCOMPARE(report.failures[1].row, 4);
    QVERIFY(!report.perfect());

    const Json received = backend_->receivedRequests().back();
    QCOMPARE(received["method"], Json("POST"));
    QCOMPARE(received["path"], Json("/api/inventory/bulk-import"));
    QCOMPARE(received["query"], Json("category=frames&user_id=shop-1"));
    QCOMPARE(received["headers"]["authorization"], Json(("Bearer " + token_).toStdString()));
    QVERIFY(!received["headers"].contains("x-actor-id"));
    QCOMPARE(received["form"], Json::parse(R"([
      {"name": "category", "content": "frames"},
      {"name": "file", "filename": "new stock.xlsx", "contentType": "application/octet-stream",
       "size": )" + std::to_string(contentOf(sheet).size()) + R"(},
      {"name": "user_id", "content": "shop-1"}])"));
  }

  void shouldImportLensLinesWithThePowersAsTheFormWritesThem() {
    const QString sheet = folder_.filePath(QStringLiteral("lenses.xlsx"));
    writeSheet(sheet, {{"brand", "type", "index", "coating", "sph", "cyl", "add_power", "quantity", "price", "barcode"},
                       {"ClearSight", "Single Vision", "1.56", "ARC, Blue Cut", "-2.25", "-0.5", "", "4", "800", "5301000"},
                       {"Zeiss", "Progressive", "1.6", "", "1", "0", "2", "", "4200", ""},
                       {"Hoya", "", "", "", "-1", "", "", "1", "90", ""},
                       {"Hoya", "Bifocal", "", "", "plano", "", "", "1", "90", ""},
                       {"Hoya", "Bifocal", "", "", "-1", "", "", "1.5", "90", ""}});

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), QStringLiteral("lens"), sheet, kShop));

    QVERIFY2(upload.answer.has_value(), qPrintable(upload.notice));
    QStringList refused;
    for (const ImportFailure& failure : ImportReport::read(*upload.answer).failures) {
      refused << QStringLiteral("%1 %2").arg(failure.row).arg(failure.identifier);
    }
    QCOMPARE((*upload.answer)["successCount"], Json(2));
    QCOMPARE(refused, QStringList({"4 Hoya -1", "5 Hoya Bifocal plano", "6 Hoya Bifocal -1"}));
    const HttpReply listed = HttpTestClient().send("GET", backend_->url(QStringLiteral("/api/inventory/lens")), {},
                                                   {{"Authorization", "Bearer " + token_.toUtf8()}});
    const Json rows = listed.json()["data"];
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0]["sph"], Json("-2.25"));
    QCOMPARE(rows[0]["cyl"], Json("-0.50"));
    QCOMPARE(rows[0]["coatings"], Json({"ARC", "Blue Cut"}));
    QCOMPARE(rows[0]["quantity"], Json(4));
    QCOMPARE(rows[0]["user_id"], Json("shop-1"));
    QCOMPARE(rows[1]["sph"], Json("+1.00"));
    QCOMPARE(rows[1]["cyl"], Json("+0.00"));
    QCOMPARE(rows[1]["add_power"], Json(2.0));
    QCOMPARE(rows[1]["quantity"], Json(0));
  }

  void shouldTellWhyAnImportFailed_data() {
    QTest::addColumn<Json>("rule");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("notice");

    const QString tips = BulkImportService::tips();
    QTest::newRow("a refusal with its reason") << Json{{"status", 422}, {"body", {{"message", "Row 2 is empty"}}}}
                                               << kShop << "Row 2 is empty" + tips;
    QTest::newRow("a refusal without one") << Json{{"status", 400}, {"raw_body", "no"}} << kShop
                                           << "Validation Check Failed." + tips;
    QTest::newRow("no answer") << Json{{"drop", true}} << kShop << "Validation Check Failed." + tips;
    QTest::newRow("an odd success") << Json{{"status", 202}, {"body", {{"queued", true}}}} << kShop
                                    << "An unexpected file processing error occurred.";
    QTest::newRow("an answer that is no map") << Json{{"status", 200}, {"body", Json::array()}} << kShop
                                              << "An unexpected file processing error occurred.";
    QTest::newRow("no shop in the session") << Json() << QString()
                                            << "An unexpected file processing error occurred.";
    QTest::newRow("a file that is no workbook") << Json() << kShop
                                                << "The file is not an Excel workbook (.xlsx)" + tips;
  }

  void shouldTellWhyAnImportFailed() {
    QFETCH(Json, rule);
    QFETCH(QString, userId);
    if (!rule.is_null()) {
      rule["path"] = "/api/inventory/bulk-import";
      backend_->inject(rule);
    }
    const QString file = folder_.filePath(QStringLiteral("notes.xlsx"));
    writeFile(file, "not a workbook");

    const BulkImportService::Upload upload =
        QCoro::waitFor(BulkImportService::upload(backend_->baseUrl(), QStringLiteral("frames"), file, userId));

    QVERIFY(!upload.answer);
    QTEST(upload.notice, "notice");
  }

  void shouldReadTheReportWithItsDefaults_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<qint64>("added");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<bool>("perfect");

    QTest::newRow("all added, no list") << Json{{"successCount", 5}, {"failedCount", 0}} << 5LL << QStringList()
                                        << true;
    QTest::newRow("rows by position unless given")
        << Json::parse(R"({"successCount": 1, "failedCount": 2,
                           "failures": [{"identifier": "Lumen", "reason": "no price"}, {"index": 17}]})")
        << 1LL << QStringList({"2|Lumen|no price", "17|Unknown item|The row is not filled in as the template asks"})
        << false;
    QTest::newRow("refused rows without a list are no perfect upload")
        << Json{{"successCount", 3}, {"failedCount", 2}, {"failures", Json::array()}} << 3LL << QStringList() << false;
    QTest::newRow("nothing at all") << Json::object() << 0LL << QStringList() << true;
  }

  void shouldReadTheReportWithItsDefaults() {
    QFETCH(Json, answer);

    const ImportReport report = ImportReport::read(answer);

    QStringList failures;
    for (const ImportFailure& failure : report.failures) {
      failures << QStringLiteral("%1|%2|%3").arg(failure.row).arg(failure.identifier, failure.reason);
    }
    QTEST(report.successCount, "added");
    QTEST(failures, "failures");
    QTEST(report.perfect(), "perfect");
  }

 private:
  static void writeSheet(const QString& path, const QList<QStringList>& rows) {
    XlsxSheetFile file(path);
    for (int row = 0; row < rows.size(); ++row) {
      for (int column = 0; column < rows[row].size(); ++column) {
        file.write(row, column, rows[row][column]);
      }
    }
    QVERIFY(!file.close());
  }

  std::unique_ptr<BackendProcess> backend_;
  QTemporaryDir folder_;
  QString token_;
};

QTEST_GUILESS_MAIN(BulkImportTest)
#include "bulk_import_test.moc"
