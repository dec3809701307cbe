/*
 * Prints order and repair receipts to PDF and checks them from outside, with pdftotext for the
 * words, pdftoppm for the pixels and zbarimg or PdfProbe for the QR codes. Most tests are a table
 * of rows: a record is built from anOrder() with a few fields changed through with(), generator()
 * turns it into a PDF for one paper, written() saves it and a helper reads it back. The language
 * and the tax settings are shared by the process and shape the print, so a test sets them before
 * it prints and init() puts them back to English without tax.
 */
#include "order_receipt_document_test.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "screenshot.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_pdf_generator.h"
#include "services/settings/tax_service.h"
#include "zatca_values.h"

using Json = nlohmann::ordered_json;
using Views = ReceiptPdfGenerator::Views;

namespace {

// Positions in ReceiptPaper::all(), where 0 is the 57 mm roll and 1 the 80 mm roll. Reordering
// that list changes the paper these tests print on.
constexpr int kA4 = 2;
constexpr int kA5 = 3;

// The rate and the tax number stay the same in all rows, so a row differs only in whether tax is
// on and which QR code is chosen.
TaxSettings::Values taxSettings(bool enabled, const QString& qrType = QStringLiteral("none")) {
  TaxSettings::Values values;
  values.isTaxEnabled = enabled;
  values.taxPercentage = 15;
  values.taxNumber = QStringLiteral("300123456700003");
  values.taxQrCodeType = qrType;
  return values;
}

// What tells the two kinds of receipt apart here: with kRepair the tests expect no frame or lens
// rows and no eye table, even from the same generator.
const Views kOrder{.prescription = true, .eyeExamination = true};
const Views kRepair{};

// Leaves out the left cylinder, axis and acuity and any ADD value, so the tests can also see how a
// partly filled table prints.
Json eyes() {
  return Json{{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "-0.50"}, {"RIGHT EYE AXIS", "90"},
              {"RIGHT EYE VA", "6/6"},    {"LEFT EYE SPH", "-1.00"},  {"IPD SPH", "62"}};
}

// The plain order that most rows start from: no discount, no stored tax, 1000 in total with 500
// paid. The amounts are text, and the two dates are written in different forms, one with a space
// and one with a "T". The bracketed part of the lens is there to be dropped in print.
Json anOrder() {
  return Json{{"serial", "0107"},
              {"name", "Ayesha Siddiqui"},
              {"contact_number", "0300 1234567"},
              {"date", "2024-03-05 10:00:00"},
              {"due_date", "2024-03-09T17:00:00"},
              {"frame_details", "Ray-Ban RB3025"},
              {"lens_details", "Essilor 1.6 (AR coat)"},
              {"total_amount", "1000"},
              {"advance_amount", "500"}};
}

// Works on its own copy, so the base record stays as it was. A key that exists is replaced whole,
// nested values included, and a new one is added at the end.
Json with(Json record, const Json& changes) {
  for (const auto& [key, value] : changes.items()) {
    record[key] = value;
  }
  return record;
}

ReceiptPdfGenerator generator(const Json& record, Views views, const QString& phone = QStringLiteral("042 1234567"),
                              const QString& shop = QStringLiteral("Acme Optics")) {
  return ReceiptPdfGenerator(record, {shop, QStringLiteral("12 Mall Road, Lahore"), phone}, std::nullopt,
                             QStringLiteral("PKR"), views);
}

// "Label : value" as pdftotext lays the row out, however wide the gaps.
QRegularExpression rowPattern(const QString& pattern) {
  // Only the " : " is rewritten; the rest stays a regular expression, so a caller must escape
  // points, plus signs and brackets that are meant literally.
  return QRegularExpression(QString(pattern).replace(QStringLiteral(" : "), QStringLiteral(R"(\s*:\s*)")));
}

// The two lists are read differently: "present" holds patterns, "absent" plain text. That is why
// the same row label is "R \\(OD\\)" in one and "R (OD)" in the other. QVERIFY2 leaves only this
// helper when it fails, not the test that called it, so callers make it their last statement.
void verifyText(const QString& text, const QStringList& present, const QStringList& absent) {
  for (const QString& pattern : present) {
    QVERIFY2(rowPattern(pattern).match(text).hasMatch(), qPrintable(pattern + u'\n' + text));
  }
  for (const QString& missing : absent) {
    QVERIFY2(!text.contains(missing), qPrintable(missing + u'\n' + text));
  }
}

// Page 0 reads the whole document, any other number just that page. The text is normalised to
// NFKC, which turns Arabic presentation forms into ordinary letters and no-break spaces into plain
// ones, so that expected strings can be typed normally.
QString layoutText(const QString& pdf, int page = 0) {
  QStringList arguments{QStringLiteral("-layout")};
  if (page > 0) {
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  }
  arguments << pdf << QStringLiteral("-");
  return QString::fromUtf8(PdfProbe::run(QStringLiteral("pdftotext"), arguments))
      .normalized(QString::NormalizationForm_KC);
}

// How many pixels of the page, drawn in colour, are the alert red.
int redPixels(const QString& pdf) {
  QTemporaryDir folder;
  const QString prefix = folder.filePath(QStringLiteral("page"));
  // With -singlefile pdftoppm draws one page and adds no page number to the name, so the picture
  // is exactly the prefix plus ".png".
  PdfProbe::run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                 pdf, prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  int red = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor colour = page.pixelColor(x, y);
      // Counts strong red only: (200, 40, 40) is counted, while white fails on green and blue and
      // black fails on red.
      red += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90 ? 1 : 0;
    }
  }
  return red;
}

// What zbarimg reads off the first page drawn at 300 dpi, exactly as encoded.
QString qrContent(const QString& pdf) {
  QTemporaryDir folder;
  const QString prefix = folder.filePath(QStringLiteral("page"));
  PdfProbe::run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
  // The order of the two -S options matters: the first switches off every kind of code, the second
  // switches QR codes back on. --raw leaves out the type in front of the content, and trimmed()
  // takes off the line end. With no code found the result is empty, which is what the rows without
  // a link compare against.
  return QString::fromUtf8(PdfProbe::run(QStringLiteral("zbarimg"),
                                         {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                          QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"),
                                          prefix + QStringLiteral(".png")}))
      .trimmed();
}

}  // namespace

// Runs before each data row too, so a row in Arabic or with tax on leaves nothing behind for the
// next.
void OrderReceiptDocumentTest::init() {
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  TaxService::settings().set(taxSettings(false));
}

// The localizer and the tax settings outlive this object, so tests that run later in the same
// process get English and the default settings.
void OrderReceiptDocumentTest::cleanupTestCase() {
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  TaxService::settings().set(TaxSettings::Values{});
}

// Returns an empty path when the file cannot be opened or fully written. Rows that share a name
// overwrite each other's file, so a PDF has to be read before the next row prints.
QString OrderReceiptDocumentTest::written(const QByteArray& pdf, const QString& name) const {
  const QString path = folder_.filePath(name + QStringLiteral(".pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
    return {};
  }
  return path;
}

void OrderReceiptDocumentTest::shouldMakeThePageTheWidthOfThePaper_data() {
  QTest::addColumn<ReceiptPageFormat>("format");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");  // 0: as long as the receipt

  const double unbounded = std::numeric_limits<double>::infinity();
  // A roll has no page height: the infinite height lets the receipt run to its own length. The
  // margins are left at their defaults.
  const auto roll = [unbounded](double millimetres) {
    return ReceiptPageFormat{{millimetres * kPointsPerMillimetre, unbounded}, {}};
  };
  // Widths are millimetres times 72 / 25.4: 57 mm gives 161.57 points, 80 mm gives 226.77 and 73
  // mm gives 206.93.
  QTest::newRow("57 mm roll") << ReceiptPaper::all().at(0).pageFormat() << 161.57 << 0.0;
  QTest::newRow("an 80 mm wide roll") << roll(80) << 226.77 << 0.0;
  QTest::newRow("the 80 mm roll's 73 mm print width") << ReceiptPaper::all().at(1).pageFormat() << 206.93 << 0.0;
  QTest::newRow("A4") << ReceiptPaper::all().at(kA4).pageFormat() << 595.28 << 841.89;
  QTest::newRow("A5") << ReceiptPaper::all().at(kA5).pageFormat() << 419.53 << 595.28;
}

void OrderReceiptDocumentTest::shouldMakeThePageTheWidthOfThePaper() {
  QFETCH(ReceiptPageFormat, format);
  QFETCH(double, width);
  QFETCH(double, height);

  const std::optional<QByteArray> pdf = generator(anOrder(), kOrder).pdf(format);
  QVERIFY(pdf);
  const QList<QSizeF> pages = PdfProbe(written(*pdf, QStringLiteral("width"))).pageSizes();

  QCOMPARE(pages.size(), 1);
  QVERIFY2(std::abs(pages.first().width() - width) < 0.01, qPrintable(QString::number(pages.first().width())));
  // Sheets must have their exact height. For a roll the bounds only show that the endless height
  // became a finite one of a plausible length.
  if (height > 0) {
    QVERIFY(std::abs(pages.first().height() - height) < 0.01);
  } else {
    QVERIFY2(pages.first().height() > 200 && pages.first().height() < 2000,
             qPrintable(QString::number(pages.first().height())));
  }
}

void OrderReceiptDocumentTest::shouldPrintTheLabelsAndAmounts_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<TaxSettings::Values>("tax");
  QTest::addColumn<Views>("views");
  QTest::addColumn<Json>("record");
  QTest::addColumn<QStringList>("present");  // patterns; " : " stands for the row's gap
  QTest::addColumn<QStringList>("absent");

  // The record's "discount" holds the net after the discount, not the amount taken off: 100 - 90
  // prints a discount of 10.00. The net total is 90 + 13.50 = 103.50, and an advance of 120 would
  // leave -16.50, which is printed as 0.00.
  QTest::newRow("stored VAT with a discount; an advance above it leaves 0.00")
      << "en" << taxSettings(true) << kOrder
      << with(anOrder(), {{"total_amount", "100"},
                          {"discount", "90"},
                          {"subtotal", "90"},
                          {"tax_amount", "13.5"},
                          {"advance_amount", "120"}})
      << QStringList{"Subtotal : 100\\.00 PKR", "Discount : - 10\\.00 PKR", "VAT \\(15%\\) : \\+ 13\\.50 PKR",
                     "Net total : 103\\.50 PKR", "Advance paid : - 120\\.00 PKR", "Balance due : 0\\.00 PKR",
                     "Tax reg\\. no\\.: 300123456700003", "Receipt: #0107 +05/03/2024"}
      << QStringList{"-16.50"};
  // With tax at 15% but no tax stored in the record, 500 has to stay 500; 575 would mean that tax
  // was worked out at printing.
  QTest::newRow("a repair job where tax is added on top: none invented")
      << "en" << taxSettings(true) << kRepair << Json{{"serial", "0042"}, {"total_amount", "500"}}
      << QStringList{"Subtotal : 500\\.00 PKR", "Net total : 500\\.00 PKR", "Balance due : 500\\.00 PKR"}
      << QStringList{"Discount", "VAT", "575"};
  QTest::newRow("a repair job without tax")
      << "en" << taxSettings(false) << kRepair << Json{{"serial", "0042"}, {"total_amount", "500"}}
      << QStringList{"Subtotal : 500\\.00 PKR", "Net total : 500\\.00 PKR"} << QStringList{"VAT", "Tax reg"};
  // A stored 0 is a real value, unlike a missing one: 1,000 - 0 makes the whole total the
  // discount. The 500 already paid does not push the balance below 0.00.
  QTest::newRow("a stored net of 0 is all of it off")
      << "en" << taxSettings(false) << kOrder << with(anOrder(), {{"discount", 0}})
      << QStringList{"Subtotal : 1,000\\.00 PKR", "Discount : - 1,000\\.00 PKR", "Net total : 0\\.00 PKR",
                     "Balance due : 0\\.00 PKR"}
      << QStringList{};
  // 1,000 - 1,500 would be a negative discount, so the row is left out and the total stands.
  QTest::newRow("a stored net above the total prints no discount")
      << "en" << taxSettings(false) << kOrder << with(anOrder(), {{"discount", "1500"}})
      << QStringList{"Net total : 1,000\\.00 PKR"} << QStringList{"Discount"};
  // 1,250,000 - 250,000.50 leaves 999,999.50. The absent strings are the Arabic decimal and
  // thousands separators and the Arabic digit one.
  QTest::newRow("Arabic: the amounts keep Western digits and our groups")
      << "ar" << taxSettings(false) << kOrder
      << with(anOrder(), {{"total_amount", "1250000"}, {"advance_amount", "250000.5"}})
      << QStringList{"1,250,000\\.00 PKR", "- 250,000\\.50 PKR", "999,999\\.50 PKR"} << QStringList{"٫", "٬", "١"};
}

void OrderReceiptDocumentTest::shouldPrintTheLabelsAndAmounts() {
  QFETCH(QString, language);
  QFETCH(TaxSettings::Values, tax);
  QFETCH(Views, views);
  QFETCH(Json, record);
  QFETCH(QStringList, present);
  QFETCH(QStringList, absent);
  // Both replace what init() set, and must be in place before the PDF is made.
  QVERIFY(Localizer::instance().load(language));
  TaxService::settings().set(tax);

  const std::optional<QByteArray> pdf = generator(record, views).pdf(ReceiptPaper::all().at(kA5).pageFormat());
  QVERIFY(pdf);

  verifyText(layoutText(written(*pdf, QStringLiteral("amounts"))), present, absent);
}

void OrderReceiptDocumentTest::shouldPrintTheRowsTheRecordGives_data() {
  QTest::addColumn<Views>("views");
  QTest::addColumn<Json>("record");
  QTest::addColumn<QStringList>("present");
  QTest::addColumn<QStringList>("absent");

  // The same eye test in three shapes: a JSON object, the text of that object, and that text
  // encoded once more as a JSON string. All three must print the same rows.
  const std::string once = eyes().dump();
  QTest::newRow("eye_data as a map") << kOrder << with(anOrder(), {{"eye_data", eyes()}})
                                     << QStringList{"R \\(OD\\) +-1\\.25 +-0\\.50 +90 +6/6", "L \\(OS\\) +-1\\.00",
                                                    "IPD +62"}
                                     << QStringList{"ADD"};
  QTest::newRow("eye_data encoded once") << kOrder << with(anOrder(), {{"eye_data", once}})
                                         << QStringList{"R \\(OD\\) +-1\\.25 +-0\\.50 +90 +6/6", "IPD +62"}
                                         << QStringList{};
  QTest::newRow("eye_data encoded twice") << kOrder << with(anOrder(), {{"eye_data", Json(once).dump()}})
                                          << QStringList{"R \\(OD\\) +-1\\.25 +-0\\.50 +90 +6/6", "IPD +62"}
                                          << QStringList{};
  // Here "null" is text that decodes to null, so the table keeps its headings but gets no eye
  // rows.
  QTest::newRow("eye_data null: the header row only")
      << kOrder << with(anOrder(), {{"eye_data", "null"}}) << QStringList{"EYE +SPH +CYL +AXS +VA"}
      << QStringList{"R (OD)", "L (OS)", "IPD"};
  QTest::newRow("the eye test switched off") << Views{.prescription = true} << with(anOrder(), {{"eye_data", eyes()}})
                                             << QStringList{} << QStringList{"EYE", "R (OD)", "Eye test"};
  // The "\\n" right after 1.6 proves that nothing follows on the line, so the bracketed coating is
  // gone. A single pair gets no number.
  QTest::newRow("one pair: frame and lens, the lens without its brackets")
      << kOrder << anOrder() << QStringList{"Frame : Ray-Ban RB3025", "Lens : Essilor 1\\.6\\n"}
      << QStringList{"Pair #", "AR coat"};
  // A line of dashes parts the pairs, whether it has three or five. The lens text holds one entry
  // only, so pairs 2 and 3 print N/A, and the longer list decides how many pairs there are.
  QTest::newRow("three frames and one lens")
      << kOrder
      << with(anOrder(),
              {{"frame_details", "Ray-Ban RB3025\n---\nOakley OX8046\n-----\nVogue VO5286"}, {"lens_details", "Hoya"}})
      << QStringList{"Pair #1 Frame : Ray-Ban RB3025", "Pair #1 Lens : Hoya",  "Pair #2 Frame : Oakley OX8046",
                     "Pair #2 Lens : N/A",            "Pair #3 Frame : Vogue VO5286", "Pair #3 Lens : N/A"}
      << QStringList{"Pair #4"};
  // An empty created_by_name falls back to actor_name, which is trimmed. The stored 17:00 prints
  // as 05:00 PM.
  QTest::newRow("customer rows, payment in capitals, the staff member")
      << kOrder
      << with(anOrder(), {{"whatsapp_number", "0333 7654321"},
                          {"gender", "Female"},
                          {"age", 34},
                          {"payment_type", "card"},
                          {"created_by_name", ""},
                          {"actor_name", " Bilal "}})
      << QStringList{"Name : Ayesha Siddiqui", "Contact : 0300 1234567", "WhatsApp : 0333 7654321",
                     "Gender / Age : Female / 34 Yrs", "Payment method : CARD", "Staff at the counter: Bilal\\n",
                     "Delivery : 09/03/2024 05:00 PM", "CUSTOMER DETAILS", "PAYMENT SUMMARY",
                     "Powered by Zelvano Zoduza \\| "}
      << QStringList{};
  // An e-mail address in created_by_name drops the whole row; it does not fall back to actor_name
  // as an empty one does.
  QTest::newRow("no e-mail address as the staff member")
      << kOrder << with(anOrder(), {{"created_by_name", "owner@acme.pk"}, {"actor_name", "Bilal"}})
      << QStringList{} << QStringList{"Staff at the counter", "owner@acme.pk"};
  // An age of "null" as text counts as no age, so no "Yrs" is printed, and a missing due date
  // prints N/A. The payment terms differ as well: a repair asks for the full amount, not for at
  // least half.
  QTest::newRow("a repair job: its details box and notes")
      << kRepair << Json{{"serial", "0042"}, {"name", "Ali Khan"}, {"remarks", "Hinge loose"}, {"age", "null"}}
      << QStringList{"Repair details", "Hinge loose", "Delivery : N/A", "The full amount is to be paid"}
      << QStringList{"Frame :", "Lens", "Yrs", "At least half", "EYE"};
}

void OrderReceiptDocumentTest::shouldPrintTheRowsTheRecordGives() {
  QFETCH(Views, views);
  QFETCH(Json, record);
  QFETCH(QStringList, present);
  QFETCH(QStringList, absent);

  const std::optional<QByteArray> pdf = generator(record, views).pdf(ReceiptPaper::all().at(kA4).pageFormat());
  QVERIFY(pdf);

  verifyText(layoutText(written(*pdf, QStringLiteral("rows"))), present, absent);
}

void OrderReceiptDocumentTest::shouldGoOnOnAFurtherSheet_data() {
  QTest::addColumn<int>("paper");
  QTest::addColumn<Views>("views");
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("last");  // what the last item says

  QStringList frames;
  for (int pair = 1; pair <= 30; ++pair) {
    frames << QStringLiteral("Frame model %1").arg(pair);
  }
  QStringList remarks;
  for (int line = 1; line <= 60; ++line) {
    remarks << QStringLiteral("Repair step %1").arg(line);
  }
  // Takes the first so many frames and joins them with the dashed line that parts pairs, so
  // order(20) ends with "Frame model 20".
  const auto order = [&frames](int pairs) {
    return with(anOrder(), {{"frame_details", frames.mid(0, pairs).join(QStringLiteral("\n---\n")).toStdString()}});
  };
  QTest::newRow("an order of 20 pairs on A5") << kA5 << kOrder << order(20) << "Frame model 20";
  QTest::newRow("an order of 30 pairs on A4") << kA4 << kOrder << order(30) << "Frame model 30";
  QTest::newRow("a repair job of 60 lines on A5")
      << kA5 << kRepair << Json{{"serial", "0042"}, {"remarks", remarks.join(u'\n').toStdString()}}
      << "Repair step 60";
}

void OrderReceiptDocumentTest::shouldGoOnOnAFurtherSheet() {
  QFETCH(int, paper);
  QFETCH(Views, views);
  QFETCH(Json, record);
  QFETCH(QString, last);
  const ReceiptPageFormat sheet = ReceiptPaper::all().at(paper).pageFormat();

  const std::optional<QByteArray> pdf = generator(record, views).pdf(sheet);
  QVERIFY(pdf);
  const QString path = written(*pdf, QStringLiteral("long"));
  const QList<QSizeF> pages = PdfProbe(path).pageSizes();

  // The last item must be missing from the first sheet and stand on the second, so the content
  // really flows over; the footer closes the final sheet, whichever number that is.
  QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
  QVERIFY(std::abs(pages.last().height() - sheet.points.height()) < 0.01);
  QVERIFY2(!layoutText(path, 1).contains(last), qPrintable(layoutText(path, 1)));
  const QString secondSheet = layoutText(path, 2);
  QVERIFY2(secondSheet.contains(last), qPrintable(secondSheet));
  const QString lastSheet = layoutText(path, int(pages.size()));
  QVERIFY(lastSheet.contains(QStringLiteral("Powered by Zelvano Zoduza")));
  // Nothing lost where one sheet ends and the next begins.
  const QString whole = layoutText(path);
  // Splits the last item into its wording and its number: "Frame model 20" gives "Frame model "
  // and a loop from 1 to 20 that looks for each item in the whole text.
  const QString item = last.section(u' ', 0, -2) + u' ';
  for (int number = 1; number <= last.section(u' ', -1).toInt(); ++number) {
    const QString name = item + QString::number(number);
    // The word boundary keeps "Frame model 1" from being found inside "Frame model 10".
    const QRegularExpression shown(QRegularExpression::escape(name) + QStringLiteral(R"(\b)"));
    QVERIFY2(shown.match(whole).hasMatch(), qPrintable(name));
  }
}

void OrderReceiptDocumentTest::shouldMarkTheDeliveryOverdueFromTheNextDay_data() {
  QTest::addColumn<QString>("due");
  QTest::addColumn<bool>("overdue");

  // The rows count from the current day and sit on both sides of midnight. Yesterday at 23:59 is
  // overdue, while today at 00:00 is not, although that hour has passed: the day decides, not the
  // time.
  const QDate today = QDate::currentDate();
  QTest::newRow("yesterday, late at night") << today.addDays(-1).toString(Qt::ISODate) + QStringLiteral("T23:59:00")
                                            << true;
  QTest::newRow("a week ago") << today.addDays(-7).toString(Qt::ISODate) << true;
  QTest::newRow("today, early in the morning") << today.toString(Qt::ISODate) + QStringLiteral("T00:00:00") << false;
  QTest::newRow("tomorrow") << today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 09:00:00") << false;
  // A due date that cannot be read is not marked.
  QTest::newRow("not a date") << "soon" << false;
}

void OrderReceiptDocumentTest::shouldMarkTheDeliveryOverdueFromTheNextDay() {
  QFETCH(QString, due);
  QFETCH(bool, overdue);

  const std::optional<QByteArray> pdf = generator(with(anOrder(), {{"due_date", due.toStdString()}}), kOrder)
                                            .pdf(ReceiptPaper::all().at(kA5).pageFormat());
  QVERIFY(pdf);

  const int red = redPixels(written(*pdf, QStringLiteral("due")));
  // Red is used as the sign of the overdue mark; 20 pixels or fewer count as none.
  QVERIFY2((red > 20) == overdue, qPrintable(QString::number(red)));
}

void OrderReceiptDocumentTest::shouldLinkTheQrCodeToTheShopsWhatsApp_data() {
  QTest::addColumn<QString>("qrType");
  QTest::addColumn<QString>("phone");
  QTest::addColumn<QString>("shop");
  QTest::addColumn<QString>("serial");
  QTest::addColumn<int>("paper");
  QTest::addColumn<QString>("link");  // empty: no QR code

  QTest::newRow("plain, on the 80 mm roll")
      << "whatsapp" << "042 1234567" << "Acme Optics" << "0107" << 1
      << "https://wa.me/0421234567?text=Hello%20Acme%20Optics,%20Order%20%230107";
  // Only the digits of the phone stay, so "+92 (300) 123-4567" becomes 923001234567. In the name
  // and the serial, characters with a meaning in a URL are percent-encoded, or "&" and "#" would
  // cut the message short.
  QTest::newRow("the phone's digits only; name and serial encoded, on A5")
      << "whatsapp" << "+92 (300) 123-4567" << "Zaid & Sons/Optics?" << "A#12&x=1" << kA5
      << "https://wa.me/923001234567?text=Hello%20Zaid%20%26%20Sons%2FOptics%3F,%20Order%20%23A%2312%26x%3D1";
  QTest::newRow("an Arabic shop name, on the 57 mm roll")
      << "whatsapp" << "0300 1234567" << "بصريات" << "7" << 0
      << "https://wa.me/03001234567?text=Hello%20%D8%A8%D8%B5%D8%B1%D9%8A%D8%A7%D8%AA,%20Order%20%237";
  // An empty link matches the empty text that qrContent() returns when it finds no code.
  QTest::newRow("no QR code without a shop phone") << "whatsapp" << "" << "Acme Optics" << "0107" << kA5 << "";
  QTest::newRow("no QR code when the shop chose none") << "none" << "042 1234567" << "Acme Optics" << "0107" << kA5
                                                       << "";
}

void OrderReceiptDocumentTest::shouldLinkTheQrCodeToTheShopsWhatsApp() {
  QFETCH(QString, qrType);
  QFETCH(QString, phone);
  QFETCH(QString, shop);
  QFETCH(QString, serial);
  QFETCH(int, paper);
  QFETCH(QString, link);
  // Tax stays off in all rows: the WhatsApp code depends on the chosen QR type and the shop's
  // phone.
  TaxService::settings().set(taxSettings(false, qrType));

  const std::optional<QByteArray> pdf = generator(with(anOrder(), {{"serial", serial.toStdString()}}), kOrder, phone,
                                                  shop)
                                            .pdf(ReceiptPaper::all().at(paper).pageFormat());
  QVERIFY(pdf);

  QCOMPARE(qrContent(written(*pdf, QStringLiteral("qr"))), link);
}

void OrderReceiptDocumentTest::shouldStateTheInvoiceInTheZatcaCode_data() {
  QTest::addColumn<bool>("taxed");
  QTest::addColumn<QString>("shop");
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("stamp");  // a pattern
  QTest::addColumn<QList<QByteArray>>("values");  // seller, number, total and tax; none: no code

  const QByteArray number("300123456700003");
  // The total in the code is 90 + 13.50 = 103.50, as on the receipt. The stored date names no
  // zone, so the stamp carries no "Z" either.
  QTest::newRow("stored VAT: the net total with it, a local date kept local")
      << true << "Acme Optics"
      << with(anOrder(), {{"total_amount", "100"}, {"discount", "90"}, {"subtotal", "90"}, {"tax_amount", "13.5"}})
      << R"(2024-03-05T10:00:00\.000)" << QList<QByteArray>{"Acme Optics", number, "103.50", "13.50"};
  // A date in UTC keeps its "Z". The total is the full 1000.00, not the 500 still owed after the
  // advance.
  QTest::newRow("tax switched off: the code all the same, with no tax")
      << false << "بصريات النور" << with(anOrder(), {{"date", "2024-03-05T07:00:00Z"}})
      << R"(2024-03-05T07:00:00\.000Z)"
      << QList<QByteArray>{QStringLiteral("بصريات النور").toUtf8(), number, "1000.00", "0.00"};
  // A date without a time is stamped as midnight, and the tax is 0.00 because the record stores
  // none.
  QTest::newRow("a repair job, on the day it was booked: no tax invented on top")
      << true << "Acme Optics" << Json{{"serial", "0042"}, {"date", "2024-03-05"}, {"total_amount", "500"}}
      << R"(2024-03-05T00:00:00\.000)" << QList<QByteArray>{"Acme Optics", number, "500.00", "0.00"};
  // The day the rows are made, or the next when midnight passes before the printing.
  const QDate today = QDate::currentDate();
  QTest::newRow("no date: the time of printing")
      << false << "Acme Optics" << with(anOrder(), {{"date", "soon"}})
      << QStringLiteral(R"((%1|%2)T\d\d:\d\d:\d\d\.\d{3})")
             .arg(today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate))
      << QList<QByteArray>{"Acme Optics", number, "1000.00", "0.00"};
  // The letter takes two bytes in UTF-8, so 128 of them make 256, one more than the single length
  // byte of a field in the code can state.
  QTest::newRow("a shop name over 255 bytes: the receipt without its code")
      << true << QStringLiteral("م").repeated(128) << anOrder() << QString() << QList<QByteArray>{};
}

// The e-invoice code states the receipt as printed, read back by zbarimg.
void OrderReceiptDocumentTest::shouldStateTheInvoiceInTheZatcaCode() {
  QFETCH(bool, taxed);
  QFETCH(QString, shop);
  QFETCH(Json, record);
  QFETCH(QString, stamp);
  QFETCH(QList<QByteArray>, values);
  TaxService::settings().set(taxSettings(taxed, QStringLiteral("zatca")));
  if (values.isEmpty()) {
    // Must be set up before the PDF is made. It also makes the warning compulsory: the test fails
    // if the message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("No ZATCA QR code: the seller name is 256 bytes")));
  }

  // The repair row is the one without frame_details, so the record itself picks the kind of
  // receipt.
  const Views views = record.contains("frame_details") ? kOrder : kRepair;
  const std::optional<QByteArray> pdf =
      generator(record, views, QStringLiteral("042 1234567"), shop).pdf(ReceiptPaper::all().at(1).pageFormat());
  QVERIFY(pdf);
  const PdfProbe probe(written(*pdf, QStringLiteral("zatca")));
  const QList<QByteArray> codes = probe.qrCodes(1);

  // Checked in all rows, so a receipt whose code is left out must still be printed to its footer.
  QVERIFY(probe.text().contains(QStringLiteral("Powered by Zelvano Zoduza")));
  QCOMPARE(codes.size(), values.isEmpty() ? 0 : 1);
  QCOMPARE(probe.pictureCount(1), 0);  // the code drawn as squares
  if (!values.isEmpty()) {
    QList<QByteArray> read = zatcaValues(codes.first());
    QCOMPARE(read.size(), 5);
    // The code holds seller, tax number, time stamp, total and tax in that order. Taking out the
    // stamp at index 2 leaves the four values that the row lists, and the stamp is matched as a
    // whole against its pattern.
    const QByteArray stamped = read.takeAt(2);
    const QRegularExpression stampPattern(QRegularExpression::anchoredPattern(stamp));
    QVERIFY2(stampPattern.match(QString::fromLatin1(stamped)).hasMatch(), stamped.constData());
    QCOMPARE(read, values);
  }
}

void OrderReceiptDocumentTest::shouldRenderAnA5OrderReceipt_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << "en";
  QTest::newRow("Arabic") << "ar";
}

void OrderReceiptDocumentTest::shouldRenderAnA5OrderReceipt() {
  QFETCH(QString, language);
  QVERIFY(Localizer::instance().load(language));
  TaxService::settings().set(taxSettings(true, QStringLiteral("whatsapp")));
  // The stored net of 900 plus 135 tax gives the 1,035.00 looked for below. Two pairs and the eye
  // test make the receipt too long for one sheet.
  const Json record =
      with(anOrder(), {{"name", language == u"ar" ? "عائشة صديقي" : "Ayesha Siddiqui"},
                       {"frame_details", "Ray-Ban RB3025\n---\nOakley OX8046"},
                       {"lens_details", "Essilor 1.6 (AR)\n---\nHoya 1.5"},
                       {"eye_data", eyes()},
                       {"discount", "900"},
                       {"subtotal", "900"},
                       {"tax_rate", 15},
                       {"tax_amount", "135"},
                       {"gender", "Female"},
                       {"age", "34"},
                       {"payment_method", "cash"},
                       {"created_by_name", "Bilal"}});

  const std::optional<QByteArray> pdf = generator(record, kOrder).pdf(ReceiptPaper::all().at(kA5).pageFormat());
  QVERIFY(pdf);
  // The language is part of the name, so the English and the Arabic file are both kept while the
  // test object lives.
  const QString path = written(*pdf, QStringLiteral("a5_") + language);
  // At an A5 receipt's type sizes and spaces, two pairs, the eye test and the QR code
  // stand some 223 mm tall (229 mm in Arabic): more than the 210 mm sheet itself. The
  // box holds 176 mm (the sheet less its margins and the box's inner space); even one
  // pair with the eye test and the QR code stands some 209 mm (216 mm in Arabic).
  QCOMPARE(PdfProbe(path).pageSizes().size(), 2);
  for (int sheet = 1; sheet <= 2; ++sheet) {
    const QImage page = PdfProbe(path).render(sheet, 100);
    QVERIFY(!page.isNull());
    QVERIFY(page.save(screenshotPath(QStringLiteral("order_receipt_a5_%1_%2").arg(language).arg(sheet))));
  }
  // Comparing with an empty list, rather than asking whether it is empty, names the unexpected
  // fonts when the check fails.
  QCOMPARE(PdfProbe(path).fontsOtherThanNoto(), QStringList());
  QVERIFY(PdfProbe(path).text(1).contains(QStringLiteral("1,035.00 PKR")));
  // The labels read back, the Arabic one with its lam-alef ("الاسم").
  QVERIFY2(PdfProbe(path).text(1).contains(l10n::text("table_name")), qPrintable(PdfProbe(path).text(1)));
  QVERIFY(PdfProbe(path).text(2).contains(QStringLiteral("Powered by Zelvano Zoduza")));
}
