/*
 * Tests the account statement at two levels: the lines and totals that AccountStatement::read()
 * takes from JSON records, and the finished PDF, which written() saves to disk and PdfProbe reads
 * back as text, page sizes and fonts. init() restores the zone, the language and the shop name
 * before each test and each data row, because they belong to the process or the settings store and
 * some tests change them. The entry at the end prepares the folders, the application and the asset
 * paths before the tests run.
 */
#include <ctime>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screenshot.h"
#include "services/receipts/account_statement.h"
#include "services/receipts/bank_statement_pdf.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// Takes the amount as JSON so that a test can pass a number or text, both of which read() must
// accept.
Json sale(const char* type, Json amount, const char* name = "Ali Raza") {
  return {{"type", type}, {"amount", std::move(amount)}, {"name", name}, {"serial", "S-1"},
          {"created_at", "2025-03-01T10:00:00Z"}};
}

// The machine's zone for the rest of the test: Qt reads it from TZ at each conversion.
void useZone(const QByteArray& zone) {
  qputenv("TZ", zone);
  // Setting the variable alone does not reach the C library; tzset() makes it take up the new
  // zone.
  tzset();
}

}  // namespace

// The account statement: what it reads from the records, and the PDF as poppler reads it.
class BankStatementTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    useZone("Asia/Karachi");
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QVERIFY(SettingsStore::instance().set(keys::shopNameTwin, QStringLiteral("Noor Opticals")));
  }

  void shouldCountEveryTypeButExpensesAsMoneyIn() {
    // Amounts are counted in hundredths: 1500.00 + 250.50 + 0 in gives 175050, the expense gives
    // 30000 out in spite of the spaces around it, and the net is 145050. The amount "n/a" counts
    // as 0 and does not refuse its record.
    const Json records = Json::array({sale("product", "1500"), sale("advance", 250.5),
                                      {{"type", "Expense"}, {"amount", " 300 "}, {"serial", "EXP-1"}},
                                      {{"type", "repairing"}, {"amount", "n/a"}, {"date", "2025-02-01"}}});
    const auto statement = AccountStatement::read(records);
    QVERIFY(statement.ok());
    QCOMPARE(statement->inflow(), qint64(175050));
    QCOMPARE(statement->outflow(), qint64(30000));
    QCOMPARE(statement->net(), qint64(145050));
    const QList<AccountStatement::Line>& lines = statement->lines();
    QCOMPARE(lines[0].voucherType, QStringLiteral("PRODUCT"));
    QCOMPARE(lines[1].voucherType, QStringLiteral("ADVANCE"));
    QCOMPARE(lines[2].voucherType, QStringLiteral("EXPENSE"));
    QVERIFY(lines[2].expense);
    // The expense has no remarks and the last record no name, so each gets a fixed description.
    QCOMPARE(lines[2].description, QStringLiteral("Shop Expense"));
    QCOMPARE(lines[3].description, QStringLiteral("Sale Record"));
    QCOMPARE(lines[3].amount, qint64(0));
    // This record has no created_at, so its day comes from "date"; a missing serial becomes "-".
    QCOMPARE(lines[3].date, QStringLiteral("2025-02-01"));
    QCOMPARE(lines[3].serial, QStringLiteral("-"));
  }

  // Each row has one value of the wrong JSON type. The last one leaves out created_at, because
  // only then is "date" read.
  void shouldRefuseARecordItCannotRead_data() {
    QTest::addColumn<Json>("record");
    QTest::newRow("not a map") << Json("sale");
    QTest::newRow("serial a number") << Json{{"type", "product"}, {"serial", 7}};
    QTest::newRow("remarks of an expense a list") << Json{{"type", "expense"}, {"remarks", Json::array()}};
    QTest::newRow("date used and a number") << Json{{"type", "product"}, {"date", 20250301}};
  }
  void shouldRefuseARecordItCannotRead() {
    QFETCH(Json, record);
    // The bad record follows a good one: the error must count from 1, and one unreadable record
    // refuses the whole statement.
    const auto statement = AccountStatement::read(Json::array({sale("product", 10), record}));
    QVERIFY(!statement.ok());
    QVERIFY2(statement.error().startsWith(QStringLiteral("record 2: ")), qPrintable(statement.error()));
  }

  // 22:30 UTC on 1 March is already 2 March east of Greenwich.
  void shouldDateEachRecordInLocalTime_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("otherDay");
    QTest::newRow("UTC+3") << QByteArray("Asia/Riyadh") << QStringLiteral("02/03/2025") << QStringLiteral("01/03/2025");
    QTest::newRow("UTC-5") << QByteArray("America/Bogota") << QStringLiteral("01/03/2025")
                           << QStringLiteral("02/03/2025");
  }
  void shouldDateEachRecordInLocalTime() {
    QFETCH(QByteArray, zone);
    QFETCH(QString, day);
    QFETCH(QString, otherDay);
    useZone(zone);
    Json record = sale("product", 100);
    record["created_at"] = "2025-03-01T22:30:00Z";
    // "date" says 1 March in both rows, so the 2 March expected at UTC+3 can only come from
    // created_at: 22:30 plus 3 hours is 01:30 the next day, while 22:30 minus 5 hours is still
    // 17:30 on 1 March.
    record["date"] = "2025-03-01";
    const QString text = PdfProbe(written(Json::array({record}))).text(1);
    QVERIFY2(text.contains(day), qPrintable(text));
    QVERIFY2(!text.contains(otherDay), qPrintable(text));
  }

  void shouldNumberThreePagesAndSumUpOnTheFirst() {
    Json records = Json::array();
    // 70 sales of 100 make the 7,000.00 in; the expense of 8,000 below turns the net into
    // -1,000.00. The last two records must land on page 3.
    for (int index = 0; index < 70; ++index) {
      records.push_back(sale("product", 100));
    }
    records.push_back(sale("product", 0, "علي رضا"));
    records.push_back({{"type", "expense"}, {"amount", 8000}, {"remarks", "Shop rent"}});
    const QString path =
        written(records, QDate(2025, 3, 1), std::nullopt, QStringLiteral("statement_three_pages"));
    const PdfProbe pdf(path);
    QCOMPARE(pdf.pageSizes().size(), 3);
    // A4 is 595.28 by 841.89 points, compared here in hundredths of a point.
    for (const QSizeF& size : pdf.pageSizes()) {
      QCOMPARE(qRound(size.width() * 100), 59528);
      QCOMPARE(qRound(size.height() * 100), 84189);
    }
    const QString first = pdf.text(1);
    for (const char* expected : {"Page 1 of 3", "Noor Opticals", "Total inflow", "Rs 7,000.00", "Total outflow",
                                 "Rs 8,000.00", "Net closing cash", "Rs -1,000.00", "Period: 01/03/2025 to",
                                 "Amount (in / out)", "+ Rs 100.00"}) {
      QVERIFY2(first.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(pdf.text(2).contains(QStringLiteral("Page 2 of 3")));
    QVERIFY(!pdf.text(2).contains(QStringLiteral("Total inflow")));
    const QString last = pdf.text(3);
    QVERIFY(last.contains(QStringLiteral("Page 3 of 3")));
    QVERIFY(last.contains(QStringLiteral("- Rs 8,000.00")));
    QVERIFY(last.contains(QStringLiteral("Shop rent")));
    QVERIFY2(last.contains(QStringLiteral("علي")), qPrintable(last));
    QVERIFY(pdf.fontsNotEmbedded().isEmpty());
    // Without this, a PDF that lists no fonts at all would pass the check above.
    QVERIFY(!pdf.fonts().isEmpty());
    QImage page = pdf.render(1, 100);
    QVERIFY(!page.isNull());
    QVERIFY(page.save(screenshotPath(QStringLiteral("statement_first_page"))));
  }

  void shouldReadFromTheOpeningWithoutAStart() {
    const QString text = PdfProbe(written(Json::array({sale("product", 1)}))).text(1);
    QVERIFY2(text.contains(QStringLiteral("Period: Opening to ") + QDate::currentDate().toString(
                                                                          QStringLiteral("dd/MM/yyyy"))),
             qPrintable(text));
  }

  void shouldStoreTheDefaultShopNameOnlyWhenThereIsNone() {
    SettingsStore& settings = SettingsStore::instance();
    QVERIFY(settings.remove(keys::shopNameTwin));
    QVERIFY(PdfProbe(written(Json::array({sale("product", 1)}))).text(1).contains(QStringLiteral("ZELVANO ZODUZA")));
    QCOMPARE(settings.get(keys::shopNameTwin), std::optional(QStringLiteral("ZELVANO ZODUZA")));
    // An empty name that is stored counts as a choice: the default is neither printed nor written
    // over it.
    QVERIFY(settings.set(keys::shopNameTwin, QString()));
    QVERIFY(!PdfProbe(written(Json::array({sale("product", 1)}))).text(1).contains(QStringLiteral("ZELVANO")));
    QCOMPARE(settings.get(keys::shopNameTwin), std::optional(QString()));
  }

 private:
  // Makes the PDF and returns the path it was saved under, or an empty string when making or
  // writing it fails. A named statement goes beside the screenshots, an unnamed one into the
  // temporary folder.
  QString written(const Json& records, std::optional<QDate> from = std::nullopt, std::optional<QDate> to = std::nullopt,
                  const QString& name = QString()) {
    const Result<QByteArray, QString> pdf = generateBankStatementPdf(QStringLiteral("Rs"), from, records, to);
    if (!pdf.ok()) {
      return {};
    }
    const QString path =
        name.isEmpty() ? folder_.filePath(QStringLiteral("statement%1.pdf").arg(++count_)) : screenshotPath(name);
    // screenshotPath() gives an image's path, so its last four characters give way to ".pdf".
    QFile file(name.isEmpty() ? path : path.chopped(4) + QStringLiteral(".pdf"));
    return file.open(QIODevice::WriteOnly) && file.write(pdf.value()) == pdf->size() ? file.fileName() : QString();
  }

  QTemporaryDir folder_;
  // Counts on through all the tests, so no unnamed statement overwrites an earlier one.
  int count_ = 0;
};

ZZ_TEST_ENTRY(bank_statement_test) {
  // Declared first, so it is destroyed last, after the application and the test object.
  const PrivateUserFolders userFolders;
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  BankStatementTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bank_statement_test.moc"
