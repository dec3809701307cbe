/*
 * Generates sale receipts as PDF bytes and checks them from the outside: page size, extracted
 * text, fonts, pictures and scanned QR codes. A test passes a JSON sale to generateReceiptPdf,
 * saves the result through written() and opens that path with PdfProbe. Tax settings and language
 * are shared by the whole process rather than passed along, so init() resets them before each row,
 * and a test that needs others must set them before it generates. The entry point sets the time
 * zone and asset paths before the first test runs.
 */
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "screenshot.h"
#include "services/receipts/sale_receipt_generator.h"
#include "services/settings/tax_service.h"
#include "test_entries.h"
#include "zatca_values.h"

using Json = nlohmann::ordered_json;

namespace {

// The shop name comes back as the seller in the expected e-invoice values below, so both have to
// be changed together.
const ShopService::Details kShop{.shopName = QStringLiteral("Acme Optics"),
                                 .shopAddress = QStringLiteral("12 Mall Road, Lahore"),
                                 .shopContactNumber = QStringLiteral("042 1234567")};
// The moment of printing, well after the sales stored with a date in March 2024. A receipt that
// took the wrong one of the two would show 16/12/2026.
const QDateTime kNow(QDate(2026, 12, 16), QTime(18, 0));
constexpr const char* kTaxNumber = "310122393500003";

// The tests take the PDF as bytes and send nothing to a printer, so the printer fields stay empty.
ReceiptSettings roll(int paperMm, bool showStaff = true) {
  return ReceiptSettings{.paperMm = paperMm, .printerUrl = {}, .printerName = {}, .showStaff = showStaff};
}

// The shop's rate is fixed at 15 %, so a sale stored at 5 % reveals whether the record or the
// settings were used.
TaxSettings::Values tax(bool enabled, const QString& qrType, const QString& number = QString::fromLatin1(kTaxNumber)) {
  TaxSettings::Values values;
  values.isTaxEnabled = enabled;
  values.taxPercentage = 15;
  values.taxNumber = number;
  values.taxQrCodeType = qrType;
  return values;
}

// Two frames at 100 make 200, and the discount of 25 leaves 175. The stored subtotal is therefore
// the bill after the discount, and it equals the amount because no tax is recorded.
Json counterSale() {
  return Json{{"serial", "S-0042"},
              {"name", "Ali Khan"},
              {"contact_number", "0300 1234567"},
              {"type", "product"},
              {"products", Json::array({{{"product", "Frame"}, {"amount", 100}, {"quantity", 2}}})},
              {"subtotal", 175},
              {"discount", 25},
              {"amount", 175},
              {"payment_method", "Cash"},
              {"actor_name", "Bilal"},
              {"actor_role", "staff"},
              {"created_at", "2024-03-05T10:00:00"}};
}

// The same sale charged 15 % on top of its discounted bill.
Json taxedCounterSale() {
  // 15 % of 175 is 26.25, and 175 + 26.25 = 201.25. The three fields depend on one another:
  // changing one alone leaves a sale that does not add up.
  Json sale = counterSale();
  sale["tax_rate"] = 15;
  sale["tax_amount"] = 26.25;
  sale["amount"] = 201.25;
  return sale;
}

// An order's balance paid in 2024 at 5 %, printed again now that the shop charges 15 %.
Json balanceSoldAtFivePercent() {
  // The stored tax is 11, although 5 % of 200 would be 10. The gap tells a tax read from the
  // record apart from one worked out again from its rate; the shop's 15 % would give 30.
  return Json{{"serial", "S-0107"},
              {"name", "Ayesha Siddiqui"},
              {"type", "prescription"},
              {"remarks", "ADV_AMT:500 | ADV_DATE:01/03/2024"},
              {"products", Json::array({{{"product", "Balance clearance"}, {"amount", 200}, {"quantity", 1}}})},
              {"subtotal", 200},
              {"tax_rate", 5},
              {"tax_amount", 11},
              {"amount", 211},
              {"created_at", "2024-03-05T10:00:00"}};
}

}  // namespace

// The sale receipt as PDF readers and QR scanners see it.
class SaleReceiptDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  // With tax off and the code type none, a test starts without a tax line or QR code, whatever the
  // one before it had set.
  void init() {
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    TaxService::settings().set(tax(false, QStringLiteral("none")));
  }
  // Runs once after the last test, because the shared settings outlive this test object.
  void cleanupTestCase() { TaxService::settings().set(TaxSettings::Values{}); }

  // The page is as wide as the paper: 80 * 72 / 25.4 = 226.77 points, and 164.41 for 58 mm. The
  // stars are the length of a dividing line, shorter on the narrow roll.
  void shouldBeAsWideAsTheRoll_data() {
    QTest::addColumn<int>("paperMm");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("stars");

    QTest::newRow("80 mm") << 80 << 226.77 << 37;
    QTest::newRow("58 mm") << 58 << 164.41 << 27;
  }

  void shouldBeAsWideAsTheRoll() {
    QFETCH(int, paperMm);
    QFETCH(double, width);
    QFETCH(int, stars);

    const PdfProbe pdf(written(generateReceiptPdf(QStringLiteral("PKR"), counterSale(), kShop, roll(paperMm), kNow)));

    const QList<QSizeF> pages = pdf.pageSizes();
    // A mismatch leaves the test here, so pages.first() below is reached with exactly one page in
    // the list.
    QCOMPARE(pages.size(), 1);
    QVERIFY2(std::abs(pages.first().width() - width) < 0.01, qPrintable(QString::number(pages.first().width())));
    // No exact height is expected, just a plausible one: 200 to 1000 points is about 7 to 35 cm.
    QVERIFY2(pages.first().height() > 200 && pages.first().height() < 1000,
             qPrintable(QString::number(pages.first().height())));
    // The run of stars must have something else on both sides, or the start or end of the text.
    // Without these neighbours a line of 40 stars would also be counted as one of 37.
    const QRegularExpression rule(QStringLiteral("(^|[^*])\\*{%1}([^*]|$)").arg(stars));
    QCOMPARE(pdf.layoutText(1).count(rule), 2);
  }

  // Entries are looked for as parts of the page's text. The hidden list matters as much as the
  // shown one: it catches lines that belong to another kind of sale or to the shop's present tax.
  void shouldPrintWhatTheSaleSays_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<bool>("taxes");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    // Total bill is the 200 before the discount, and 200 - 25 = 175 is paid. Without tax the
    // stored subtotal gets no line of its own, nor is the tax number printed.
    QTest::newRow("discount 25 on 200") << counterSale() << false
                                        << QStringList{"Cash Sale Invoice",
                                                       "Name: Ali Khan",
                                                       "Serial: #S-0042",
                                                       "Date: 05/03/2024",
                                                       "Frame (x2)",
                                                       "Total bill",
                                                       "PKR 200.00",
                                                       "Discount given",
                                                       "- PKR 25.00",
                                                       "AMOUNT PAID",
                                                       "PKR 175.00/-",
                                                       "Payment method:",
                                                       "CASH",
                                                       "Staff at the counter: Bilal",
                                                       "Thank you for your business!",
                                                       "Powered by Zelvano Zoduza | corvain.example"}
                                        << QStringList{"VAT", "Subtotal", "Tax reg. no."};
    QTest::newRow("with its tax") << taxedCounterSale() << true
                                         << QStringList{"Subtotal", "PKR 175.00", "VAT (15%):", "+ PKR 26.25",
                                                        "Tax reg. no.: 310122393500003", "PKR 201.25/-"}
                                         << QStringList{};
    // The record has neither products, name nor serial, so the last two read N/A. The remarks are
    // split: the note is printed, while the markers become a payment line and must not appear as
    // raw text. An e-mail address without a role gives no staff line.
    QTest::newRow("a deposit with a note")
        << Json{{"type", "prescription"},
                {"remarks", "Deliver Friday | ADV_PAID:500 | ADV_DATE:01/12/2026"},
                {"amount", 500},
                {"actor_name", "owner@acme.pk"}}
        << false
        << QStringList{"Advance Deposit Invoice",
                       "Payment history",
                       "- Advance paid (01/12/2026):",
                       "PKR 500.00",
                       "Remarks",
                       "Deliver Friday",
                       "ADVANCE PAID NOW",
                       "PKR 500.00/-",
                       "Name: N/A",
                       "Serial: #N/A"}
        << QStringList{"ADV_PAID", "ADV_DATE", "Staff at the counter", "Balance paid"};
    // Printed years later at today's 15 %: its own 5 %, its own tax, its own day.
    QTest::newRow("a balance printed again")
        << balanceSoldAtFivePercent() << true
        << QStringList{"Final Delivery Invoice",       "VAT (5%):",  "+ PKR 11.00",     "- Advance paid (01/03/2024):",
                       "- Balance paid (05/03/2024):", "PKR 211.00", "BALANCE PAID NOW"}
        << QStringList{"VAT (15%)", "16/12/2026", "PKR 30.00"};
  }

  void shouldPrintWhatTheSaleSays() {
    QFETCH(Json, sale);
    QFETCH(bool, taxes);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    // Replaces what init() set. It has to happen before the PDF is generated, as the settings are
    // not among the arguments.
    TaxService::settings().set(tax(taxes, QStringLiteral("none")));

    const QString text =
        PdfProbe(written(generateReceiptPdf(QStringLiteral("PKR"), sale, kShop, roll(80), kNow))).layoutText(1);

    // The message holds the phrase and the full page text, so a failure shows how the line was
    // really printed.
    for (const QString& expected : shown) {
      QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
    }
    for (const QString& unexpected : hidden) {
      QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + u'\n' + text));
    }
  }

  // The e-invoice code carries the tax the sale was charged, read back by zbarimg.
  void shouldPutTheSalesOwnTaxIntoTheZatcaCode() {
    TaxService::settings().set(tax(true, QStringLiteral("zatca")));

    const QList<QByteArray> codes =
        PdfProbe(written(generateReceiptPdf(QStringLiteral("SAR"), balanceSoldAtFivePercent(), kShop, roll(58), kNow)))
            .qrCodes(1);

    // Checked before codes.first() below, which needs a list that is not empty.
    QCOMPARE(codes.size(), 1);
    // Seller, tax number, time, total with tax and the tax itself, in the order the ZATCA code
    // holds them. The time is the sale's created_at and not kNow, and 11.00 is the stored tax.
    const QList<QByteArray> expected{"Acme Optics", kTaxNumber, "2024-03-05T10:00:00.000", "211.00", "11.00"};
    QCOMPARE(zatcaValues(codes.first()), expected);
  }

  void shouldPrintWithoutTheCodeWhenAValueIsTooLong_data() {
    QTest::addColumn<QString>("shopName");
    QTest::addColumn<QString>("taxNumber");

    // A ZATCA field gives its length in a single byte, so it holds at most 255 bytes and 256 is
    // the first length that fails. The Arabic letter takes two bytes in UTF-8: 128 letters make
    // 256 bytes, so counting characters would let this name through.
    QTest::newRow("a seller name of 256 bytes") << QStringLiteral("م").repeated(128) << QString::fromLatin1(kTaxNumber);
    QTest::newRow("a tax number of 256 bytes") << QStringLiteral("Acme Optics") << QStringLiteral("3").repeated(256);
  }

  void shouldPrintWithoutTheCodeWhenAValueIsTooLong() {
    QFETCH(QString, shopName);
    QFETCH(QString, taxNumber);
    TaxService::settings().set(tax(true, QStringLiteral("zatca"), taxNumber));
    // This also makes the test fail if the warning does not arrive, and it must be registered
    // before the PDF is generated. The pattern leaves the field's name open because it differs
    // between the rows.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No ZATCA QR code: the .* is 256 bytes")));

    const PdfProbe pdf(written(
        generateReceiptPdf(QStringLiteral("SAR"), counterSale(), {shopName, QString(), QString()}, roll(80), kNow)));

    // A value that does not fit costs the receipt its code but not the rest: the closing line must
    // still be there.
    QVERIFY(pdf.qrCodes(1).isEmpty());
    QVERIFY(pdf.text().contains(QStringLiteral("Thank you for your business!")));
  }

  // The shot names the saved picture, so it has to differ between rows or one picture would
  // overwrite the other.
  void shouldRenderTheReceiptWithItsCode_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("paperMm");
    QTest::addColumn<QString>("shot");

    QTest::newRow("English on the 80 mm roll") << "en" << 80 << "sale_receipt_80mm_en";
    QTest::newRow("Arabic on the 58 mm roll") << "ar" << 58 << "sale_receipt_58mm_ar";
  }

  // For looking at, and the code still scans on the narrow roll.
  void shouldRenderTheReceiptWithItsCode() {
    QFETCH(QString, language);
    QFETCH(int, paperMm);
    QFETCH(QString, shot);
    // Takes the place of the English loaded by init(), which loads it again before the next row.
    QVERIFY(Localizer::instance().load(language));
    TaxService::settings().set(tax(true, QStringLiteral("zatca")));
    Json sale = taxedCounterSale();
    ShopService::Details shop = kShop;
    QString currency = QStringLiteral("PKR");
    // The Arabic row changes the texts and the currency but no amounts, so the check for 200.00
    // and 26.25 at the end serves both languages.
    if (language == u"ar") {
      sale["name"] = "أحمد علي";
      sale["products"] = Json::array({{{"product", "إطار نظارة"}, {"amount", 100}, {"quantity", 2}}});
      shop = {QStringLiteral("بصريات النور"), QStringLiteral("شارع الملك فهد، الرياض"), QStringLiteral("0112345678")};
      currency = QStringLiteral("ر.س");
    }

    const PdfProbe pdf(written(generateReceiptPdf(currency, sale, shop, roll(paperMm), kNow)));

    const QImage page = pdf.render(1, 150);
    QVERIFY(!page.isNull());
    QVERIFY(page.save(screenshotPath(shot)));
    QCOMPARE(pdf.qrCodes(1).size(), 1);
    // The code drawn as squares, sharp at any printer's resolution: no picture on the page.
    QCOMPARE(pdf.pictureCount(1), 0);
    // An empty list means that the fonts in the file are all Noto, for the Arabic letters as well.
    QCOMPARE(pdf.fontsOtherThanNoto(), QStringList());
    const QString text = pdf.text();
    // Both rows look for the same characters, so the Arabic receipt has to write its amounts with
    // the digits 0 to 9.
    QVERIFY2(text.contains(QStringLiteral("200.00")) && text.contains(QStringLiteral("26.25")), qPrintable(text));
  }

 private:
  // Saves a PDF and returns its path, or an empty path when the generator returned nothing or the
  // file could not be opened or fully written; the caller cannot tell which. The file is closed on
  // return, before the caller opens the path. Counting up gives each call a new name, so earlier
  // PDFs stay intact.
  QString written(const std::optional<QByteArray>& pdf) {
    if (!pdf) {
      return {};
    }
    const QString path = folder_.filePath(QStringLiteral("receipt%1.pdf").arg(++count_));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(*pdf) == pdf->size() ? path : QString();
  }

  // QTemporaryDir deletes the directory and its contents when it is destroyed, so the paths from
  // written() hold as long as the test object does.
  QTemporaryDir folder_;
  int count_ = 0;
};

// TZ is set before Qt is started, so local times are worked out for that zone from the beginning.
// The application object has to exist before text is drawn with fonts, and the asset paths must be
// known before init() loads a language. qExec() returns 0 when no test failed.
ZZ_TEST_ENTRY(sale_receipt_document_test) {
  qputenv("TZ", "Asia/Karachi");
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  SaleReceiptDocumentTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "sale_receipt_document_test.moc"
