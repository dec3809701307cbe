/*
 * Checks receipt printing from the stored paper width and printer to the page that comes out. A
 * settings store in a temporary folder feeds the loading, saving and copying tests. The page tests
 * write a real PDF, save it to disk and measure it through PdfProbe, so rounding in the writer
 * shows up. The printing test saves settings first, since ReceiptPrinter is given the store rather
 * than the settings, then hands a document to a recording printer and compares the jobs it
 * received with the expected order.
 */
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "pdf_file_printer.h"
#include "pdf_probe.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/documents/pdf_document_writer.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_printer.h"
#include "services/receipts/receipt_settings.h"
#include "test_entries.h"

namespace {


// A receipt page `widthPoints` wide and 100 mm long, with a line of text on it.
plugins::PagedDocument receiptPage(double widthPoints, int* painted = nullptr) {
  // The page size is given in millimetres, so the width in points is converted back first: 164.41
  // points become 58 mm.
  return {.pageSize = QPageSize(QSizeF(widthPoints / kPointsPerMillimetre, 100), QPageSize::Millimeter),
          .pageCount = 1,
          .paintPage = [painted](QPainter& painter, int) {
            // Counts how often the page is drawn, for callers that pass a counter. The lambda
            // keeps the bare pointer, so the counter must outlive the document.
            if (painted) {
              ++*painted;
            }
            painter.drawText(QPointF(20, 100), QStringLiteral("Receipt"));
          }};
}

// Gives the path only if all bytes were accepted, otherwise an empty string. The file closes on
// return, which flushes it before the caller reads it. A second call with the same folder
// overwrites the first page.
QString written(const QTemporaryDir& folder, const QByteArray& pdf) {
  const QString path = folder.filePath(QStringLiteral("page.pdf"));
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() ? path : QString();
}

const plugins::SystemPrinter kCounterPrinter{
    .url = QStringLiteral("TM-T20III"), .name = QStringLiteral("Counter roll printer"), .isDefault = false};

}  // namespace

// The receipt roll's settings, the pages they give and printing a receipt with them.
class ReceiptPrintingTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each data row too, so a row starts with an empty store and cannot
  // see what an earlier one saved.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<SettingsStore>(folder_->filePath(QStringLiteral("settings.json")));
  }

  // A stored paper of 0 means that the key is not written. An absent URL likewise leaves both
  // printer keys out, while a present but empty one is written.
  void shouldLoadWhatIsStoredOrTheDefaults_data() {
    QTest::addColumn<int>("storedPaper");
    QTest::addColumn<std::optional<QString>>("storedUrl");
    QTest::addColumn<ReceiptSettings>("loaded");

    const std::optional<QString> none;
    const std::optional<QString> epson(QStringLiteral("EPSON_TM"));
    QTest::newRow("nothing stored") << 0 << none << ReceiptSettings{};
    QTest::newRow("58 mm") << 58 << none << ReceiptSettings{.paperMm = 58};
    // 57 mm is a paper for order receipts, as the page format test shows, but not one this setting
    // accepts, so it falls back to 80 like the unknown 76.
    QTest::newRow("57 mm loads as 80") << 57 << none << ReceiptSettings{};
    QTest::newRow("76 mm loads as 80") << 76 << none << ReceiptSettings{};
    QTest::newRow("a printer") << 80 << epson << ReceiptSettings{.printerUrl = epson, .printerName = epson};
    // The name stays as stored, but without a URL there is no printer to print on.
    QTest::newRow("an empty URL is no printer")
        << 80 << std::optional<QString>(QString()) << ReceiptSettings{.printerName = QString()};
  }

  void shouldLoadWhatIsStoredOrTheDefaults() {
    QFETCH(int, storedPaper);
    QFETCH(std::optional<QString>, storedUrl);
    QFETCH(ReceiptSettings, loaded);
    if (storedPaper) {
      QVERIFY(store_->set(keys::thermalPaperMm, storedPaper));
    }
    // One text goes under both keys, which is why the rows expect the name to equal the URL.
    if (storedUrl) {
      QVERIFY(store_->set(keys::receiptPrinterUrl, *storedUrl));
      QVERIFY(store_->set(keys::receiptPrinterName, *storedUrl));
    }

    QCOMPARE(ReceiptSettings::load(*store_), loaded);
  }

  void shouldStoreThePrinterUnderBothKeysAndRemoveBothForNone() {
    // No printer name is given here, so save() has to fill it in from the URL, and loading gives
    // back a name that the saved value did not have.
    const ReceiptSettings direct{.paperMm = 58, .printerUrl = QStringLiteral("EPSON_TM"), .showStaff = false};
    QVERIFY(direct.save(*store_));

    QCOMPARE(store_->get(keys::receiptPrinterName), std::optional<QString>(QStringLiteral("EPSON_TM")));
    QCOMPARE(ReceiptSettings::load(*store_),
             (ReceiptSettings{.paperMm = 58, .printerUrl = QStringLiteral("EPSON_TM"),
                              .printerName = QStringLiteral("EPSON_TM"), .showStaff = false}));

    QVERIFY(direct.copyWith({.clearPrinter = true}).save(*store_));
    QVERIFY(!store_->contains(keys::receiptPrinterUrl));
    QVERIFY(!store_->contains(keys::receiptPrinterName));
    // A second store opened on the same file shows that the width reached the disk, and that
    // clearing the printer left the other settings alone.
    QCOMPARE(SettingsStore(folder_->filePath(QStringLiteral("settings.json"))).get(keys::thermalPaperMm),
             std::optional<qint64>(58));
  }

  void shouldCopyWithWhatIsGivenAndClearThePrinterWhenTold() {
    const ReceiptSettings saved{.paperMm = 58, .printerUrl = QStringLiteral("A"), .printerName = QStringLiteral("Shop A"),
                                .showStaff = false};

    QCOMPARE(saved.copyWith({.paperMm = 80}),
             (ReceiptSettings{.paperMm = 80, .printerUrl = QStringLiteral("A"), .printerName = QStringLiteral("Shop A"),
                              .showStaff = false}));
    QCOMPARE(saved.copyWith({.printerUrl = QStringLiteral("B"), .printerName = QStringLiteral("Shop B")}).printerName,
             std::optional<QString>(QStringLiteral("Shop B")));
    // Clearing wins over a URL passed in the same call: "B" is dropped, and the saved name goes
    // with it.
    QCOMPARE(saved.copyWith({.printerUrl = QStringLiteral("B"), .showStaff = true, .clearPrinter = true}),
             (ReceiptSettings{.paperMm = 58, .showStaff = true}));
  }

  // The expected points are millimetres times 72 / 25.4, so 80 mm gives 226.77. The last row
  // relies on the 57 mm paper being first in ReceiptPaper::all().
  void shouldGiveRollPagesOfTheirWidthInPoints_data() {
    QTest::addColumn<ReceiptPageFormat>("format");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("sideMillimetres");

    QTest::newRow("80 mm") << ReceiptSettings{}.pageFormat() << 226.77 << 3.5;
    QTest::newRow("58 mm") << ReceiptSettings{.paperMm = 58}.pageFormat() << 164.41 << 2.0;
    QTest::newRow("57 mm order receipt") << ReceiptPaper::all().at(0).pageFormat() << 161.57 << 2.5;
  }

  // As pdfinfo reads the page: the width to a hundredth of a point.
  void shouldGiveRollPagesOfTheirWidthInPoints() {
    QFETCH(ReceiptPageFormat, format);
    QFETCH(double, points);
    QFETCH(double, sideMillimetres);
    QVERIFY(format.isRoll());
    // Side margins are compared in tenths of a millimetre, because 3.5 and 2.5 would be lost in
    // whole ones. The top and bottom margins are rounded to whole millimetres.
    QCOMPARE(qRound(format.marginPoints.left() / kPointsPerMillimetre * 10), qRound(sideMillimetres * 10));
    QCOMPARE(qRound(format.marginPoints.top() / kPointsPerMillimetre), 3);
    QCOMPARE(qRound(format.marginPoints.bottom() / kPointsPerMillimetre), 4);

    const std::optional<QByteArray> pdf = PdfDocumentWriter::write(receiptPage(format.points.width()), {});
    QVERIFY(pdf);
    const QList<QSizeF> sizes = PdfProbe(written(*folder_, *pdf)).pageSizes();

    QCOMPARE(sizes.size(), 1);
    QCOMPARE(qRound(sizes.first().width() * 100), qRound(points * 100));
  }

  // The expected list holds the printer URLs in the order they are tried, with an unset URL
  // standing for the dialog. Two entries therefore mean that the direct print failed and the
  // dialog followed.
  void shouldPrintOnTheSavedPrinterOrAskThroughTheDialog_data() {
    QTest::addColumn<std::optional<QString>>("savedPrinter");
    QTest::addColumn<bool>("printerRefuses");
    QTest::addColumn<bool>("dialogConfirmed");
    QTest::addColumn<QStringList>("printersAsked");
    QTest::addColumn<plugins::PrintOutcome>("outcome");

    const std::optional<QString> counter(kCounterPrinter.url);
    const std::optional<QString> none;
    const QString dialog;
    QTest::newRow("saved printer") << counter << false << true << QStringList{kCounterPrinter.url}
                                   << plugins::PrintOutcome::Printed;
    QTest::newRow("no printer saved") << none << false << true << QStringList{dialog} << plugins::PrintOutcome::Printed;
    QTest::newRow("saved printer refuses") << counter << true << true << QStringList{kCounterPrinter.url, dialog}
                                           << plugins::PrintOutcome::Printed;
    // This printer is not among those the system lists, yet it is still asked first, and the
    // dialog opens only after that attempt fails.
    QTest::newRow("saved printer gone") << std::optional<QString>(QStringLiteral("Back office laser")) << false << true
                                        << QStringList{QStringLiteral("Back office laser"), dialog}
                                        << plugins::PrintOutcome::Printed;
    QTest::newRow("refused, then dialog cancelled") << counter << true << false
                                                    << QStringList{kCounterPrinter.url, dialog}
                                                    << plugins::PrintOutcome::Cancelled;
  }

  // The document printed is the one given, at its own page size: nothing is laid out again.
  void shouldPrintOnTheSavedPrinterOrAskThroughTheDialog() {
    QFETCH(std::optional<QString>, savedPrinter);
    QFETCH(bool, printerRefuses);
    QFETCH(bool, dialogConfirmed);
    QFETCH(QStringList, printersAsked);
    QFETCH(plugins::PrintOutcome, outcome);
    const ReceiptSettings saved{.paperMm = 58, .printerUrl = savedPrinter};
    QVERIFY(saved.save(*store_));
    PdfFilePrinter system(folder_->filePath(QStringLiteral("printed.pdf")));
    system.listed = {kCounterPrinter};
    system.refusesDirectPrints = printerRefuses;
    system.confirms = dialogConfirmed;
    int painted = 0;
    const plugins::PagedDocument receipt = receiptPage(ReceiptSettings{.paperMm = 58}.pageFormat().points.width(),
                                                       &painted);
    // The expected warning must be registered before printing. Qt Test also fails the test if it
    // never arrives, so this checks that a failed direct print is logged.
    if (printersAsked.size() > 1) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("did not take the job")));
    }

    const ReceiptPrinter printer(system, *store_);
    QCOMPARE(printer.print(nullptr, receipt, QStringLiteral("receipt_S-0042")), outcome);

    QStringList asked;
    for (const PdfFilePrinter::Job& job : system.jobs()) {
      asked.append(job.printerUrl);
      QCOMPARE(job.name, QStringLiteral("receipt_S-0042"));
    }
    QCOMPARE(asked, printersAsked);
    // A refused job must not draw the page, so refusal followed by a confirmed dialog still counts
    // 1, and a cancelled dialog counts 0.
    QCOMPARE(painted, outcome == plugins::PrintOutcome::Printed ? 1 : 0);
    if (outcome == plugins::PrintOutcome::Printed) {
      const QList<QSizeF> pages = PdfProbe(system.outputPath()).pageSizes();
      QCOMPARE(pages.size(), 1);
      // Hundredths of a point: 58 mm is 164.41 points, hence 16441.
      QCOMPARE(qRound(pages.first().width() * 100), 16441);
      QVERIFY(PdfProbe(system.outputPath()).text(1).contains(QStringLiteral("Receipt")));
    }
  }

 private:
  // Declared before the store so that it is destroyed after it, keeping the folder in place for as
  // long as the store exists.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<SettingsStore> store_;
};

ZZ_TEST_ENTRY(receipt_printing_test) {
  // The application object must exist before the tests run, because drawing text on a page needs
  // Qt's font system.
  QGuiApplication app(argc, argv);
  ReceiptPrintingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "receipt_printing_test.moc"
