/*
 * Builds barcode labels from a content, a size and a number of copies, then judges them by the PDF
 * that comes out rather than by the objects in between. Accepted labels are written to a temporary
 * folder or sent to a printer that writes a file, and the result is read back for page sizes,
 * text, fonts, the decoded barcode and rendered pixels. Content that cannot be drawn must instead
 * yield a list of refusals, which is checked for its fields, their order and a message in each
 * language.
 */
#include "label_document_test.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "build_paths.h"
#include "pdf_file_printer.h"
#include "pdf_probe.h"
#include "services/barcode/barcode_labels.h"
#include "services/barcode/label_content.h"

using Refusals = QList<LabelRefusal>;

namespace {

// One pixel is 25.4 / 600, about 0.04 mm, fine enough for the 0.1 mm tolerance on the bars.
// barsSize() converts with this value, so its pages must be rendered at the same resolution.
constexpr int kDpi = 600;

// The usual content from which each test changes only what it is about.
LabelContent frame(const QString& name = QStringLiteral("Acme - RX100")) {
  return {.code = QStringLiteral("1234567"),
          .currencySymbol = QStringLiteral("Rs"),
          .displayName = name,
          .price = 1250,
          .printName = true,
          .printPrice = true};
}

// For labels that must be accepted. A refusal ends the whole test program, because there would be
// no labels to return to the caller.
BarcodeLabels build(const LabelContent& content, LabelSize size, qint64 copies = 1) {
  auto built = BarcodeLabels::build(content, size, copies);
  if (!std::holds_alternative<BarcodeLabels>(built)) {
    qFatal("labels refused");
  }
  return std::get<BarcodeLabels>(std::move(built));
}

// Gives an empty path when there is no PDF, the file cannot be opened or fewer bytes than expected
// are written. The file is closed on return, so its content is complete before a reader opens it.
QString writePdf(const QTemporaryDir& folder, const BarcodeLabels& labels, const QString& name) {
  const std::optional<QByteArray> pdf = labels.pdf();
  const QString path = folder.filePath(name + QStringLiteral(".pdf"));
  QFile file(path);
  if (!pdf || !file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size()) {
    return {};
  }
  return path;
}

// The bars' extent in millimetres: the columns whose longest dark run is at least 60 %
// of the longest anywhere (text glyphs are far shorter than bars), and that run.
QSizeF barsSize(const QImage& page) {
  const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
  std::vector<int> longest(gray.width(), 0);
  std::vector<int> running(gray.width(), 0);
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* line = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x) {
      // Counts the dark pixels in a row down column x and starts again at each light one, so a
      // column is judged by its longest unbroken stretch and not by its total ink.
      running[x] = line[x] < 128 ? running[x] + 1 : 0;
      longest[x] = std::max(longest[x], running[x]);
    }
  }
  const int tallest = *std::max_element(longest.begin(), longest.end());
  // Whole-number arithmetic: with a tallest run of 413 pixels, a column counts as a bar from 247
  // on.
  const auto isBar = [tallest](int run) { return run >= tallest * 6 / 10; };
  const auto first = std::find_if(longest.begin(), longest.end(), isBar);
  const auto last = std::find_if(longest.rbegin(), longest.rend(), isBar);
  // base() of a reverse iterator points one past the column it stands for, so both outer columns
  // are counted: from column 70 to 825 makes 756 pixels, or 32.0 mm at 600 dpi.
  const auto pixels = static_cast<double>(std::distance(first, last.base()));
  return {pixels * 25.4 / kDpi, tallest * 25.4 / kDpi};
}

}  // namespace

void LabelDocumentTest::shouldLayOutEveryLabelPage_data() {
  QTest::addColumn<LabelSize>("size");
  QTest::addColumn<bool>("printName");
  QTest::addColumn<bool>("printPrice");
  QTest::addColumn<int>("copies");
  QTest::addColumn<QSizeF>("bars");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QStringList>("absent");

  // The content says "Acme" and 1250; the label prints the name in capitals and the price with its
  // currency sign and ending.
  const QString name = QStringLiteral("ACME - RX100");
  const QString price = QStringLiteral("Rs1250/-");
  const QString code = QStringLiteral("1234567");
  // The bars are 6 mm narrower than the label, here 38 − 6 = 32. With a line of text they are 7.5
  // mm lower, 25 − 7.5 = 17.5.
  QTest::newRow("38×25 with name and price")
      << LabelSize{38, 25} << true << true << 1 << QSizeF(32, 17.5) << QStringList{name, price, code} << QStringList{};
  QTest::newRow("70×12 with name and price")
      << LabelSize{70, 12} << true << true << 1 << QSizeF(64, 4.5) << QStringList{name, price, code} << QStringList{};
  // Without text only 3.5 mm of the height is lost: 15 − 3.5 = 11.5.
  QTest::newRow("35×15 without name and price") << LabelSize{35, 15} << false << false << 1 << QSizeF(29, 11.5)
                                                << QStringList{code} << QStringList{QStringLiteral("ACME"), price};
  // By height alone the bars would be 40 − 7.5 = 32.5 mm, so the cap decides.
  QTest::newRow("50×40: bars capped at 25 mm")
      << LabelSize{50, 40} << true << true << 1 << QSizeF(44, 25) << QStringList{name, price, code} << QStringList{};
  // A name alone takes as much height as name and price together: 20 − 7.5 = 12.5.
  QTest::newRow("name without price") << LabelSize{40, 20} << true << false << 1 << QSizeF(34, 12.5)
                                      << QStringList{name, code} << QStringList{price};
  QTest::newRow("three alike") << LabelSize{38, 25} << true << true << 3 << QSizeF(32, 17.5)
                               << QStringList{name, price, code} << QStringList{};
}

void LabelDocumentTest::shouldLayOutEveryLabelPage() {
  QFETCH(LabelSize, size);
  QFETCH(bool, printName);
  QFETCH(bool, printPrice);
  QFETCH(int, copies);
  QFETCH(QSizeF, bars);
  QFETCH(QStringList, shown);
  QFETCH(QStringList, absent);
  LabelContent content = frame();
  content.printName = printName;
  content.printPrice = printPrice;

  const QString path = writePdf(folder_, build(content, size, copies), QString::fromUtf8(QTest::currentDataTag()));
  QVERIFY(!path.isEmpty());
  const PdfProbe pdf(path);

  const QList<QSizeF> pages = pdf.pageSizes();
  QCOMPARE(pages.size(), copies);
  for (int page = 1; page <= copies; ++page) {
    // Compared as whole hundredths of a point, which absorbs rounding in the file: 38 mm is about
    // 107.72 points, so 10772.
    QCOMPARE(qRound(pages.at(page - 1).width() * 100), qRound(size.width * kPointsPerMillimetre * 100));
    QCOMPARE(qRound(pages.at(page - 1).height() * 100), qRound(size.height * kPointsPerMillimetre * 100));
    const QString text = pdf.text(page);
    for (const QString& expected : shown) {
      QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from ") + text));
    }
    for (const QString& unexpected : absent) {
      QVERIFY2(!text.contains(unexpected), qPrintable(unexpected + QStringLiteral(" found in ") + text));
    }
    // The whole list is compared, so a page must hold exactly one readable barcode with the full
    // code.
    QCOMPARE(pdf.code128(page), QStringList{QStringLiteral("1234567")});
    const QSizeF drawn = barsSize(pdf.render(page, kDpi));
    QVERIFY2(qAbs(drawn.width() - bars.width()) < 0.1 && qAbs(drawn.height() - bars.height()) < 0.1,
             qPrintable(QStringLiteral("bars drawn %1 × %2 mm").arg(drawn.width()).arg(drawn.height())));
  }
}

void LabelDocumentTest::shouldKeepThePriceWholeBesideALongName() {
  const LabelSize size{38, 25};
  const QString shortName = writePdf(folder_, build(frame(QStringLiteral("A")), size), QStringLiteral("short"));
  const QString longName =
      writePdf(folder_, build(frame(QString(60, u'W')), size), QStringLiteral("long"));

  // The price and the barcode take the right of the label; the name is clipped before them.
  const QImage beside = PdfProbe(shortName).render(1, kDpi);
  const QImage clipped = PdfProbe(longName).render(1, kDpi);
  // 14 mm at 600 dpi is 330.7, so a strip of 331 pixels along the right edge. It must match pixel
  // for pixel between the short name and sixty wide letters.
  const int strip = qRound(14 * kDpi / 25.4);
  const QRect right(beside.width() - strip, 0, strip, beside.height());
  QCOMPARE(clipped.copy(right), beside.copy(right));
}

void LabelDocumentTest::shouldPrintAnArabicNameInTheArabicFont() {
  const QString name = QStringLiteral("نظارات");
  const QString path = writePdf(folder_, build(frame(name), {50, 25}), QStringLiteral("arabic"));
  const PdfProbe pdf(path);

  QVERIFY2(pdf.text().contains(name), qPrintable(pdf.text()));
  // Looked for within the font's name, since a font embedded in part carries a prefix before it in
  // a PDF.
  const QStringList fonts = pdf.fonts();
  QVERIFY2(std::any_of(fonts.cbegin(), fonts.cend(),
                       [](const QString& font) { return font.contains(QStringLiteral("NotoNaskhArabic-Bold")); }),
           qPrintable(fonts.join(u' ')));
  QCOMPARE(pdf.code128(1), QStringList{QStringLiteral("1234567")});
}

void LabelDocumentTest::shouldPrintTheSavedLabelsUnderTheJobName() {
  const BarcodeLabels labels = build(frame(), {35, 25}, 2);
  PdfFilePrinter printer(folder_.filePath(QStringLiteral("printed.pdf")));

  QCOMPARE(labels.print(printer, nullptr), plugins::PrintOutcome::Printed);

  // Both labels go out as one job, named after the code.
  QCOMPARE(printer.jobNames(), QStringList{QStringLiteral("Barcodes-1234567")});
  const PdfProbe printed(printer.outputPath());
  const PdfProbe saved(writePdf(folder_, labels, QStringLiteral("saved")));
  QCOMPARE(printed.pageSizes(), saved.pageSizes());
  QCOMPARE(printed.text(), saved.text());
  // The second page is compared as an image, so the further copy must match in its drawing and not
  // just in its text.
  QCOMPARE(printed.render(2, 300), saved.render(2, 300));
}

void LabelDocumentTest::shouldPrintNothingWhenThePrintIsCancelled() {
  PdfFilePrinter printer(folder_.filePath(QStringLiteral("cancelled.pdf")));
  // Makes the printer answer as if the user had cancelled; after that not even an empty file may
  // remain.
  printer.confirms = false;

  QCOMPARE(build(frame(), {38, 25}).print(printer, nullptr), plugins::PrintOutcome::Cancelled);
  QVERIFY(!QFile::exists(printer.outputPath()));
}

void LabelDocumentTest::shouldRefuseLabelsItCannotDraw_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<LabelSize>("size");
  QTest::addColumn<qint64>("copies");
  QTest::addColumn<QList<LabelField>>("fields");

  QTest::newRow("no code") << "" << LabelSize{38, 25} << qint64(1) << QList<LabelField>{LabelField::Code};
  QTest::newRow("code beyond Code 128's letters")
      << "رمز" << LabelSize{38, 25} << qint64(1) << QList<LabelField>{LabelField::Code};
  QTest::newRow("too narrow") << "1234567" << LabelSize{13, 25} << qint64(1) << QList<LabelField>{LabelField::Width};
  QTest::newRow("a thousand and one")
      << "1234567" << LabelSize{38, 25} << qint64(1001) << QList<LabelField>{LabelField::Count};
  // All faults are reported together, not just the first, and in this order. The width of 38 is
  // fine and must not appear.
  QTest::newRow("code, height and count")
      << "" << LabelSize{38, 400} << qint64(0)
      << QList<LabelField>{LabelField::Code, LabelField::Height, LabelField::Count};
}

void LabelDocumentTest::shouldRefuseLabelsItCannotDraw() {
  QFETCH(QString, code);
  QFETCH(LabelSize, size);
  QFETCH(qint64, copies);
  QFETCH(QList<LabelField>, fields);
  LabelContent content = frame();
  content.code = code;

  const auto built = BarcodeLabels::build(content, size, copies);

  QVERIFY(std::holds_alternative<Refusals>(built));
  QList<LabelField> refused;
  for (const LabelRefusal& refusal : std::get<Refusals>(built)) {
    refused.append(refusal.field);
  }
  QCOMPARE(refused, fields);
}

void LabelDocumentTest::shouldExplainEveryRefusalInEveryLanguage() {
  LabelContent nothing = frame();
  nothing.code.clear();
  // No code, 5 mm each way and no copies: one refusal each for code, width, height and count, so
  // the loop below meets a message for every kind.
  const auto built = BarcodeLabels::build(nothing, {5, 5}, 0);
  QVERIFY(std::holds_alternative<Refusals>(built));
  const Refusals refusals = std::get<Refusals>(built);
  QCOMPARE(refusals.size(), 4);

  const QDir translations(build_paths::bundleAssetsDir() + QStringLiteral("/translations"));
  for (const char* language : {"en", "es", "ar", "fr", "pt", "ur", "tr", "hi"}) {
    QFile file(translations.filePath(QLatin1String(language) + QStringLiteral(".json")));
    QVERIFY2(file.open(QIODevice::ReadOnly), language);
    const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
    for (const LabelRefusal& refusal : refusals) {
      // A missing key, an empty text and a file that is not valid JSON all come out as an empty
      // string here, so each of them fails the check.
      QVERIFY2(!texts.value(QLatin1String(refusal.messageKey)).toString().isEmpty(),
               qPrintable(QLatin1String(language) + u' ' + QLatin1String(refusal.messageKey)));
    }
  }
}
