// The stock financial report's printed page as other programs read it: one A4 page with
// its fonts embedded, the period texts, "—" where the cost of goods is missing, the
// currency symbol, and an Arabic shop name.

#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "financial_audit_answers.h"
#include "pdf_probe.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/inventory_report/stock_financial_pdf.h"
#include "screenshot.h"
#include "services/stock/financial_audit.h"
#include "test_entries.h"

namespace {

namespace answers = financial_audit_answers;
using PdfPeriod = StockFinancialPdf::Period;

// A fixed moment in a named zone, so the printed "Date: 08/03/2025 17:45" and the date in the job
// name do not depend on the machine's clock or zone.
const QDateTime kPrintedAt(QDate(2025, 3, 8), QTime(17, 45), QTimeZone("Europe/London"));

}  // namespace

// The tests store shop details in a settings file, let contentOf() combine them with a parsed
// audit and a period, turn the result into PDF bytes and read the page back through PdfProbe.
// Expected texts are therefore what a reader extracts from the page, not what the layout was
// given.
class StockFinancialPdfTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the tests; a failed check here, such as a temporary folder that
  // could not be made, stops them from running.
  void initTestCase() {
    useApplicationAssets(build_paths::bundleAssetsDir());
    QVERIFY(folder_.isValid());
  }

  // Runs before each test and each data row. The old file goes before the new store is made on the
  // same path, so a shop name set by one test is not found by the next;
  // shouldReadTheShopAsStored() needs a store without one.
  void init() {
    QFile::remove(folder_.filePath(QStringLiteral("settings.json")));
    settings_ = std::make_unique<SettingsStore>(folder_.filePath(QStringLiteral("settings.json")));
  }

  // Two rows vary two things together: the script of the shop name and whether the cost of goods
  // is known. A failure in only one row can come from either.
  void shouldPrintOneA4PageWithItsFontsInside_data() {
    QTest::addColumn<QString>("shopName");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("a Latin name, with the cost of goods") << "Harbour Optics" << true;
    QTest::newRow("an Arabic name, without it") << QString::fromUtf8("بصريات") << false;
  }
  void shouldPrintOneA4PageWithItsFontsInside() {
    QFETCH(QString, shopName);
    QFETCH(bool, recorded);
    QVERIFY(settings_->set(keys::shopName, shopName));
    QVERIFY(settings_->set(keys::shopAddress, QStringLiteral("12 Quay Street")));
    QVERIFY(settings_->set(keys::shopContactNumber, QStringLiteral("+44 20 7946 0000")));
    const PdfProbe probe = print(recorded ? answers::recorded() : answers::withoutCogs(),
                                 {.value = QStringLiteral("All Time"), .start = {}, .end = {}});

    const QList<QSizeF> pages = probe.pageSizes();
    QCOMPARE(pages.size(), 1);
    // A4 is 210 x 297 mm, and a PDF point is 1/72 inch: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 *
    // 72 = 841.89. The tolerance covers the rounding to two decimals.
    QVERIFY(qAbs(pages.first().width() - 595.28) < 0.01);
    QVERIFY(qAbs(pages.first().height() - 841.89) < 0.01);
    // Checked before the embedding, since a page with no fonts would also have an empty list of
    // fonts that are not embedded.
    QVERIFY(!probe.fonts().isEmpty());
    QCOMPARE(probe.fontsNotEmbedded(), QStringList());
    // Noto Sans for the page; Noto Naskh Arabic for an Arabic name.
    const QString fonts = probe.fonts().join(u' ');
    QVERIFY2(fonts.contains(QStringLiteral("NotoSans")), qPrintable(fonts));
    // Compared both ways: the Arabic font has to be there for the right-to-left name and has to be
    // absent for the Latin one.
    QCOMPARE(fonts.contains(QStringLiteral("NotoNaskhArabic")), shopName.isRightToLeft());

    const QString text = probe.text(1);
    QVERIFY2(text.contains(shopName), qPrintable(text));
    // For All Time the period prints as fixed words, which is why the start and end passed above
    // can be empty.
    QVERIFY(text.contains(QStringLiteral("Stock Financial & COGS Audit \u2022 Period: All Time (Complete History)")));
    QVERIFY(text.contains(QStringLiteral("12 Quay Street")));
    QVERIFY(text.contains(QStringLiteral("Date: 08/03/2025 17:45")));
    QVERIFY(text.contains(QStringLiteral("Contact: +44 20 7946 0000")));
    // The rupee sign reads "Rs" once normalised.
    QVERIFY(text.contains(QStringLiteral("Rs 4,201")));
    QVERIFY(text.contains(QStringLiteral("14 units")));
    QVERIFY(text.contains(QStringLiteral("Accessories & Products")));
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    // The net profit and the margin are a dash without the cost of goods; revenue and
    // cost of goods stay.
    QCOMPARE(text.count(QChar(0x2014)), recorded ? 0 : 2);
    // Money prints in whole units with a half rounded up: 4200.5 - 1800 = 2400.5 becomes 2,401.
    // Without the cost of goods this figure must not appear at all.
    QCOMPARE(text.contains(QStringLiteral("Rs 2,401")), recorded);
    // The two audits carry different costs, 1800 and 1500, so this also shows that the row's own
    // audit was printed.
    QVERIFY(text.contains(recorded ? QStringLiteral("Rs 1,800") : QStringLiteral("Rs 1,500")));
    // For looking at.
    QVERIFY(probe.render(1, 110).save(
        screenshotPath(QStringLiteral("stock_financial_pdf_%1").arg(recorded ? "cogs" : "no_cogs_arabic_name"))));
  }

  void shouldPrintThePeriodsDates() {
    // The period's dates go in as year-month-day text and come out day first.
    const PdfProbe probe = print(answers::recorded(), {.value = QStringLiteral("Last 7 Days"),
                                                       .start = QStringLiteral("2025-03-01"),
                                                       .end = QStringLiteral("2025-03-08")});
    const QString text = probe.text(1);
    QVERIFY2(text.contains(QStringLiteral("Period: 01/03/2025 to 08/03/2025")), qPrintable(text));
  }

  // Names print as written, never as markup.
  void shouldPrintNamesAsPlainText() {
    // The two names reach the page by different ways, the shop's from the settings and the
    // category's from the audit, so both carry tags. If either were read as rich text, its tags
    // would be missing from the extracted text.
    QVERIFY(settings_->set(keys::shopName, QStringLiteral("<b>Optics</b> & Co")));
    nlohmann::ordered_json answer = answers::recorded();
    answer["productsStats"]["categoryName"] = "<i>Cases</i>";
    const QString text = print(answer, {.value = QStringLiteral("All Time"), .start = {}, .end = {}}).text(1);
    QVERIFY2(text.contains(QStringLiteral("<b>Optics</b> & Co")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<i>Cases</i>")));
  }

  // A name stored empty prints empty; only a missing one takes the default. Without an
  // address the start block has its two lines only.
  void shouldReadTheShopAsStored() {
    const FinancialAudit audit = FinancialAudit::fromJson(answers::recorded());
    const PdfPeriod period{.value = QStringLiteral("All Time"), .start = {}, .end = {}};
    // Taken before anything is stored, so the three fields show what a settings file without the
    // keys gives: a default for the name, empty strings for the address and the number.
    StockFinancialPdfLayout::Content missing = StockFinancialPdf::contentOf(audit, period, "$", *settings_, kPrintedAt);
    QCOMPARE(missing.shopName, QStringLiteral("Zelvano Zoduza"));
    QCOMPARE(missing.shopAddress, QString());
    QCOMPARE(missing.contactNumber, QString());

    // The key now exists with an empty value, which has to be told apart from a key that is not
    // there.
    QVERIFY(settings_->set(keys::shopName, QString()));
    const StockFinancialPdfLayout::Content empty = StockFinancialPdf::contentOf(audit, period, "$", *settings_, kPrintedAt);
    QCOMPARE(empty.shopName, QString());
    const QString text = probeOf(empty).text(1);
    QVERIFY(text.contains(QStringLiteral("Contact:")));
    // The line break in the searched text limits the check to the default name at the end of a
    // line; the same words followed by more text on their line would not fail it.
    QVERIFY(!text.contains(QStringLiteral("Zelvano Zoduza\n")));
    QCOMPARE(StockFinancialPdf::jobName(kPrintedAt.date()), QStringLiteral("Stock_Realized_Financial_Report_20250308.pdf"));
  }

 private:
  // Goes through FinancialAudit::fromJson(), so the nulls of an audit without the cost of goods
  // are parsed on the way to the page instead of being set by hand.
  PdfProbe print(const nlohmann::ordered_json& answer, const PdfPeriod& period) {
    return probeOf(
        StockFinancialPdf::contentOf(FinancialAudit::fromJson(answer), period, QStringLiteral("\u20a8"), *settings_, kPrintedAt));
  }

  // Takes the content by value because pdf() is given it by move; a caller that passes a named
  // content, as shouldReadTheShopAsStored() does, keeps its own.
  PdfProbe probeOf(StockFinancialPdfLayout::Content content) {
    const QString path = folder_.filePath(QStringLiteral("report.pdf"));
    const std::optional<QByteArray> pdf = StockFinancialPdf::pdf(std::move(content));
    QFile file(path);
    if (!pdf || !file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size()) {
      qWarning("the report could not be written");
    }
    return PdfProbe(path);
  }

  // Declared before the store, so it is destroyed after it: the folder and its files are removed
  // only once the store that uses them is gone.
  QTemporaryDir folder_;
  std::unique_ptr<SettingsStore> settings_;
};

// The class with Q_OBJECT is declared in this .cpp file, so its generated moc code has to be
// included here, after the class.
ZZ_TEST_MAIN(stock_financial_pdf_test, StockFinancialPdfTest)
#include "stock_financial_pdf_test.moc"
