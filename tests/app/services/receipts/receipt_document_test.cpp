/*
 * Makes real receipt PDFs from JSON records and reads them back with PdfProbe, so page sizes, text
 * and pictures are checked as they come out. Helpers build a repair job, an order, a logo and a
 * generator, and written() stores the bytes in a temporary folder because the probe takes a path.
 * Papers are picked by their index in ReceiptPaper::all(): 0 and 1 are the 57 and 80 mm rolls, 2
 * is A4 and 3 is A5. The language is shared state, so English is loaded again before each row. Two
 * of the tests also save the rendered page as a screenshot.
 */
#include "receipt_document_test.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "screenshot.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_pdf_generator.h"

using Json = nlohmann::ordered_json;

namespace {

// A solid black square, so that showsABlock() can tell the logo from text and lines. The buffer
// writes straight into png, and no file is needed.
QByteArray logoPng() {
  QImage logo(64, 64, QImage::Format_RGB32);
  logo.fill(Qt::black);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  return png;
}

// The keys are totalAmount and advanceAmount, not total_amount and advance_amount as in an order.
// No balance is stored, so the 500 expected on paper has to come from 800 - 300. toStdString()
// gives UTF-8, which keeps Arabic names whole.
Json repairJob(const QString& name, const QString& remarks) {
  return Json{{"name", name.toStdString()},       {"whatsapp_number", "03001234567"},
              {"remarks", remarks.toStdString()}, {"serial", "0042"},
              {"totalAmount", "800"},             {"advanceAmount", "300"},
              {"date", "2024-03-05"},             {"due_date", "2024-03-08"}};
}

// An order of one or three pairs; the third pair has no lens of its own.
Json anOrder(int pairs, const QString& name = QStringLiteral("Ayesha Siddiqui")) {
  // The left eye has no CYL or AXIS, which leaves empty cells in the table. "6/9" stands nowhere
  // else in the order, so a test can search for it to see whether the eye table was printed.
  const Json eyes{{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "-0.50"}, {"RIGHT EYE AXIS", "90"},
                  {"RIGHT EYE VA", "6/6"},    {"LEFT EYE SPH", "-1.00"},  {"LEFT EYE VA", "6/9"},
                  {"ADD SPH", "+1.00 (Right)"}, {"IPD SPH", "62"}};
  // Any value of pairs other than 1 gives three frames and two lens texts. The stored discount of
  // 900 is the net amount: 100 off 1000, and 400 left after the advance of 500.
  return Json{{"name", name.toStdString()},
              {"serial", "0107"},
              {"contact_number", "0300 1234567"},
              {"date", "2024-03-05 10:00:00"},
              {"due_date", "2024-03-09T17:00:00"},
              {"remarks", "Anti-glare coating"},
              {"frame_details", pairs == 1 ? "Ray-Ban RB3025 (Gold, 58)"
                                           : "Ray-Ban RB3025 (Gold, 58)\n---\nOakley OX8046 (Black, 55)\n---\n"
                                             "Vogue VO5286 (Tortoise, 52)"},
              {"lens_details", pairs == 1 ? "Right: Essilor 1.6 AR\nLeft: Essilor 1.6 AR"
                                          : "Right: Essilor 1.6 AR\nLeft: Essilor 1.6 AR\n---\n"
                                            "Right: Hoya 1.5 Blue\nLeft: Hoya 1.5 Blue"},
              {"eye_data", eyes.dump()},
              {"total_amount", "1000"},
              {"discount", "900"},
              {"advance_amount", "500"},
              {"balance", "400"}};
}

// With the default views the receipt has its repair box; orders pass .prescription = true. Without
// a logo argument none is printed.
ReceiptPdfGenerator generator(const Json& record, std::optional<QByteArray> logo = std::nullopt,
                              ReceiptPdfGenerator::Views views = {}) {
  return ReceiptPdfGenerator(record, {"Acme Optics", "12 Mall Road, Lahore", "042 1234567"}, logo,
                             QStringLiteral("PKR"), views);
}

// Whether the page holds a black square block at least `side` pixels wide and high, as
// no stroke of a letter and no ruled line is.
bool showsABlock(const QImage& image, int side) {
  // The counts carry over from one row of pixels to the next, so a single pass is enough. With
  // side 3, the third row of a 3 by 3 block brings three neighbouring columns to 3, and run
  // reaches 3 at the last of them.
  QList<int> tall(image.width(), 0);  // dark pixels straight above, each column
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;  // columns side by side that are dark at least `side` high
    for (int x = 0; x < image.width(); ++x) {
      // A gray value below 60 of 255 counts as dark, so the paler edge pixels of a shape do not.
      // One light pixel sets its column back to 0.
      tall[x] = qGray(image.pixel(x, y)) < 60 ? tall[x] + 1 : 0;
      // A column that is not tall enough breaks the run, so a long ruled line of two pixels'
      // height never adds up to a block.
      run = tall[x] >= side ? run + 1 : 0;
      if (run >= side) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// Some rows load Arabic or Urdu and leave it loaded, while other tests search for English words.
void ReceiptDocumentTest::init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

// The last row of the last test loads Arabic, and no init() follows it.
void ReceiptDocumentTest::cleanupTestCase() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

// Gives an empty path when the file cannot be opened or not all bytes are written. The file is
// closed on return, so the bytes are on disk before the caller reads them. A name used twice
// replaces the earlier file.
QString ReceiptDocumentTest::written(const QByteArray& pdf, const QString& name) const {
  const QString path = folder_.filePath(name + QStringLiteral(".pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
    return {};
  }
  return path;
}

void ReceiptDocumentTest::shouldMakeThePageTheSizeOfThePaper_data() {
  QTest::addColumn<int>("paper");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");  // 0: as long as the receipt

  // Sizes are in points, 72 to the inch: 57 / 25.4 x 72 = 161.57, and the 210 mm of A4 give
  // 595.28.
  QTest::newRow("57 mm roll") << 0 << 161.57 << 0.0;
  // 80 mm would be 226.77 points. The page is 206.93 wide, which is 73 mm, so it is narrower than
  // the roll.
  QTest::newRow("80 mm roll") << 1 << 206.93 << 0.0;
  QTest::newRow("A4") << 2 << 595.28 << 841.89;
  QTest::newRow("A5") << 3 << 419.53 << 595.28;
}

void ReceiptDocumentTest::shouldMakeThePageTheSizeOfThePaper() {
  QFETCH(int, paper);
  QFETCH(double, width);
  QFETCH(double, height);

  const std::optional<QByteArray> pdf =
      generator(repairJob("Ali Khan", "Hinge loose")).pdf(ReceiptPaper::all().at(paper).pageFormat());
  // pdf() may return nothing, and reading an empty optional is undefined, so this check has to
  // come before *pdf.
  QVERIFY(pdf);
  const QList<QSizeF> pages = PdfProbe(written(*pdf, QStringLiteral("size"))).pageSizes();

  QCOMPARE(pages.size(), 1);
  // The expected sizes are rounded to two decimals, hence the tolerance of a hundredth of a point.
  QVERIFY2(std::abs(pages.first().width() - width) < 0.01, qPrintable(QString::number(pages.first().width())));
  // A roll has no fixed height, so only bounds are checked there: 200 to 1500 points are about 7
  // to 53 cm.
  if (height > 0) {
    QVERIFY(std::abs(pages.first().height() - height) < 0.01);
  } else {
    // A receipt on a roll is a few hand spans long, never the unbounded paper.
    QVERIFY2(pages.first().height() > 200 && pages.first().height() < 1500,
             qPrintable(QString::number(pages.first().height())));
  }
}

// The two jobs differ only in their remarks, 5 characters against 60 x 13 = 780, so the extra
// height comes from those. The 100 points asked for are about 35 mm.
void ReceiptDocumentTest::shouldGrowARollWithWhatIsOnIt() {
  const ReceiptPageFormat roll = ReceiptPaper::all().at(1).pageFormat();
  // The trailing underscores are needed because short and long are keywords.
  const std::optional<QByteArray> short_ = generator(repairJob("Ali", "Hinge")).pdf(roll);
  const std::optional<QByteArray> long_ = generator(repairJob("Ali", QStringLiteral("Hinge loose; ").repeated(60)))
                                              .pdf(roll);
  QVERIFY(short_ && long_);

  const double shortHeight = PdfProbe(written(*short_, QStringLiteral("short"))).pageSizes().first().height();
  const double longHeight = PdfProbe(written(*long_, QStringLiteral("long"))).pageSizes().first().height();

  // Sixty notes of a dozen characters take more than twenty lines of the roll.
  QVERIFY2(longHeight > shortHeight + 100, qPrintable(QStringLiteral("%1 %2").arg(shortHeight).arg(longHeight)));
  const QString text = PdfProbe(written(*long_, QStringLiteral("long"))).text();
  QVERIFY(text.contains(QStringLiteral("left uncollected")));  // the last note, after the box, still on the page
}

void ReceiptDocumentTest::shouldShowTheNameAndTheMoney_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("paper");

  QTest::newRow("English on the 80 mm roll") << "en" << "Ali Khan" << 1;
  QTest::newRow("English on A4") << "en" << "Ali Khan" << 2;
  // A right-to-left name on an English receipt mixes both directions on one page.
  QTest::newRow("Arabic name on the 57 mm roll") << "en" << "أحمد علي" << 0;
  QTest::newRow("Arabic receipt on the 80 mm roll") << "ar" << "أحمد علي" << 1;
  QTest::newRow("Urdu receipt on A5") << "ur" << "علی خان" << 3;
}

void ReceiptDocumentTest::shouldShowTheNameAndTheMoney() {
  QFETCH(QString, language);
  QFETCH(QString, name);
  QFETCH(int, paper);
  QVERIFY(Localizer::instance().load(language));

  const std::optional<QByteArray> pdf =
      generator(repairJob(name, "Hinge loose")).pdf(ReceiptPaper::all().at(paper).pageFormat());
  QVERIFY(pdf);
  const QString text = PdfProbe(written(*pdf, QStringLiteral("text"))).text();

  // Arabic letters are drawn in joined shapes. The name is found only if the PDF maps those shapes
  // back to the characters that were stored.
  QVERIFY2(text.contains(name), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("500.00 PKR")), qPrintable(text));  // 800 less 300
  // The same text is searched for in all three languages, so digits, decimal point and the place
  // of the currency must not change with the language.
  QVERIFY(text.contains(QStringLiteral("800.00 PKR")));
  QVERIFY(text.contains(QStringLiteral("Acme Optics")));
  QVERIFY(text.contains(QStringLiteral("Hinge loose")));
  QVERIFY(text.contains(QStringLiteral("0042")));
}

void ReceiptDocumentTest::shouldLeaveOutTheRepairBoxForAPrescription() {
  const ReceiptPageFormat roll = ReceiptPaper::all().at(1).pageFormat();
  const Json job = repairJob("Ali", "Hinge loose");

  // Both receipts come from the same job and differ only in the view. Finding the remark in the
  // first shows that the probe can read it; without that, the second check would pass on an empty
  // page too.
  const std::optional<QByteArray> repair = generator(job).pdf(roll);
  const std::optional<QByteArray> prescription = generator(job, std::nullopt, {.prescription = true}).pdf(roll);
  QVERIFY(repair && prescription);

  QVERIFY(PdfProbe(written(*repair, QStringLiteral("repair"))).text().contains(QStringLiteral("Hinge loose")));
  QVERIFY(!PdfProbe(written(*prescription, QStringLiteral("glasses"))).text().contains(QStringLiteral("Hinge loose")));
}

void ReceiptDocumentTest::shouldRenderTheRollAndThePage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("paper");
  QTest::addColumn<QString>("shot");

  QTest::newRow("80 mm roll, English") << "en" << 1 << "repair_receipt_80mm_en";
  QTest::newRow("A4, English") << "en" << 2 << "repair_receipt_a4_en";
  QTest::newRow("80 mm roll, Arabic") << "ar" << 1 << "repair_receipt_80mm_ar";
  QTest::newRow("A4, Arabic") << "ar" << 2 << "repair_receipt_a4_ar";
}

void ReceiptDocumentTest::shouldRenderTheRollAndThePage() {
  QFETCH(QString, language);
  QFETCH(int, paper);
  QFETCH(QString, shot);
  QVERIFY(Localizer::instance().load(language));
  const ReceiptPageFormat format = ReceiptPaper::all().at(paper).pageFormat();

  const std::optional<QByteArray> withLogo =
      generator(repairJob(language == u"ar" ? QStringLiteral("أحمد علي") : QStringLiteral("Ali Khan"),
                          QStringLiteral("Hinge loose, left nose pad missing")),
                logoPng())
          .pdf(format);
  const std::optional<QByteArray> withoutLogo = generator(repairJob("Ali", "Hinge")).pdf(format);
  QVERIFY(withLogo && withoutLogo);

  const QImage page = PdfProbe(written(*withLogo, shot)).render(1, 100);
  QVERIFY(!page.isNull());
  // The picture is for looking at; the test checks only that it could be saved.
  QVERIFY(page.save(screenshotPath(shot)));
  // The logo is at least 15 mm (59 pixels at 100 dpi) high and as wide.
  QVERIFY(showsABlock(page, 40));
  // The counter-check: if letters or boxes made such a block, the check above would pass without a
  // logo. 40 pixels are about 10 mm, well under the logo's 59. The added "_plain" keeps the first
  // PDF from being replaced.
  QVERIFY(!showsABlock(PdfProbe(written(*withoutLogo, shot + "_plain")).render(1, 100), 40));
}

void ReceiptDocumentTest::shouldPrintAnOrdersGlassesEyesAndMoney_data() {
  QTest::addColumn<int>("pairs");
  QTest::addColumn<bool>("eyes");
  QTest::addColumn<int>("paper");

  QTest::newRow("one pair with the eye test, 80 mm") << 1 << true << 1;
  QTest::newRow("three pairs with the eye test, A4") << 3 << true << 2;
  // The most glasses on the narrowest paper, where long frame names have the least room.
  QTest::newRow("three pairs without the eye test, 57 mm") << 3 << false << 0;
}

void ReceiptDocumentTest::shouldPrintAnOrdersGlassesEyesAndMoney() {
  QFETCH(int, pairs);
  QFETCH(bool, eyes);
  QFETCH(int, paper);

  const ReceiptPdfGenerator order =
      generator(anOrder(pairs), std::nullopt, {.prescription = true, .eyeExamination = eyes});
  const std::optional<QByteArray> pdf = order.pdf(ReceiptPaper::all().at(paper).pageFormat());
  QVERIFY(pdf);
  const QString text = PdfProbe(written(*pdf, QStringLiteral("order"))).text();

  // 1000 - 900 = 100 off, and 900 - 500 = 400 owed. The minus sign and the thousands comma are
  // part of what must be printed.
  for (const char* money : {"Discount", "- 100.00 PKR", "900.00 PKR", "400.00 PKR", "1,000.00 PKR"}) {
    QVERIFY2(text.contains(QLatin1String(money)), qPrintable(QLatin1String(money) + u'\n' + text));
  }
  // Comparing two truth values checks both ways: the second frame must be there with three pairs
  // and missing with one.
  QVERIFY(text.contains(QStringLiteral("Oakley OX8046")) == (pairs == 3));
  // The leading space matches the word only after other text on its line, as in a numbered
  // heading. A single pair is not numbered, so the count is 0.
  QCOMPARE(text.count(QStringLiteral(" Frame")), pairs == 3 ? 3 : 0);  // "Pair #n Frame"
  QVERIFY(text.contains(QStringLiteral("Essilor 1.6 AR\nLeft:")));  // each eye's lens on its own line
  // Counting instead of just searching also shows that the empty cells of the eye table are not
  // filled with N/A.
  QCOMPARE(text.count(QStringLiteral("N/A")), pairs == 3 ? 1 : 0);  // the third pair's lens
  QVERIFY(!text.contains(QStringLiteral("Anti-glare coating")));                  // remarks: on screen only
  QCOMPARE(text.contains(QStringLiteral("AXS")), eyes);
  QCOMPARE(text.contains(QStringLiteral("6/9")), eyes);
  // Only one of the two payment notes may be printed, and for this order it is the one about half
  // of the amount.
  QVERIFY(text.contains(QStringLiteral("At least half of the amount")));
  QVERIFY(!text.contains(QStringLiteral("The full amount is to be paid")));
  QVERIFY(text.contains(QStringLiteral("0300 1234567")));
}

void ReceiptDocumentTest::shouldRenderAnOrderOnTheRollAndThePage_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("paper");
  QTest::addColumn<QString>("shot");

  for (const char* language : {"en", "ar"}) {
    // newRow() copies the name, so the temporary string behind qPrintable() need only last until
    // the end of the statement.
    QTest::newRow(qPrintable(QStringLiteral("80 mm roll, %1").arg(language)))
        << language << 1 << QStringLiteral("order_receipt_80mm_%1").arg(language);
    QTest::newRow(qPrintable(QStringLiteral("A4, %1").arg(language)))
        << language << 2 << QStringLiteral("order_receipt_a4_%1").arg(language);
  }
}

void ReceiptDocumentTest::shouldRenderAnOrderOnTheRollAndThePage() {
  QFETCH(QString, language);
  QFETCH(int, paper);
  QFETCH(QString, shot);
  QVERIFY(Localizer::instance().load(language));
  const QString name = language == u"ar" ? QStringLiteral("عائشة صدیقی") : QStringLiteral("Ayesha Siddiqui");

  // The fullest receipt of these tests: logo, three pairs and eye examination together. What it
  // says is checked by the test before; here page 1 only has to render and be saved.
  const std::optional<QByteArray> pdf =
      generator(anOrder(3, name), logoPng(), {.prescription = true, .eyeExamination = true})
          .pdf(ReceiptPaper::all().at(paper).pageFormat());
  QVERIFY(pdf);

  const QImage page = PdfProbe(written(*pdf, shot)).render(1, 100);
  QVERIFY(!page.isNull());
  QVERIFY(page.save(screenshotPath(shot)));
}
