/*
 * Drives the receipt settings dialog as a user would and checks what reaches the settings store
 * and the printer. Before each test the store goes back to defaults and a new PdfFilePrinter with
 * a known printer list replaces the last one; the test then saves its own starting settings if it
 * needs them, and showDialog() opens the dialog and waits for its loading to end. That order
 * matters, because the dialog starts from what is stored and listed when it opens. Results are
 * read back from the store and from the printer's recorded jobs, not from the dialog's fields.
 */
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "pdf_file_printer.h"
#include "pdf_probe.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "screens/sales/paper_tile.h"
#include "screens/sales/receipt_settings_dialog.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "services/http/api_service.h"
#include "test_entries.h"
#include "till_look_faults.h"
#include "ui/kit_button.h"
#include "ui/toggle_switch.h"

namespace {

const QString kFront = QStringLiteral("ipp://front");
const QString kBack = QStringLiteral("ipp://back");

const QList<plugins::SystemPrinter> kListed{{kFront, QStringLiteral("Front desk"), false},
                                            {kBack, QStringLiteral("Back office"), true}};

// Loads afresh from the store on each call, so a change held only in the dialog does not show up
// here.
ReceiptSettings stored() { return ReceiptSettings::load(SettingsStore::instance()); }

ReceiptSettings withPrinter(const QString& url, const QString& name) {
  // Only the two printer fields differ from the defaults, so the expected values below can be
  // built by changing single fields.
  return ReceiptSettings{}.copyWith({.printerUrl = url, .printerName = name});
}

}  // namespace

// The receipt roll's settings over a printer list of the test's own: what is stored, and
// when, and the test receipt.
class ReceiptSettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(folder_.isValid());
    currency_ = std::make_unique<CurrencyProvider>(CurrencyService(api_));
  }
  // Runs before each row too. English is loaded again because the Arabic row of the last test
  // leaves its language behind, and a new printer starts without recorded jobs.
  void init() {
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    printer_ = std::make_unique<PdfFilePrinter>(folder_.filePath(QStringLiteral("printed.pdf")));
    printer_->listed = kListed;
    QVERIFY(ReceiptSettings{}.save(SettingsStore::instance()));
  }
  // The dialog holds a plain pointer to printer_, so it has to go before the next init() replaces
  // that printer.
  void cleanup() { dialog_.reset(); }

  // Each step is "paper <mm>", "printer <url or empty>", "staff off", "save" or "cancel".
  void shouldStoreWhatIsChosenOnlySaving_data() {
    QTest::addColumn<ReceiptSettings>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ReceiptSettings>("after");
    QTest::newRow("chosen and saved")
        << ReceiptSettings{} << QStringList{"paper 58", "printer " + kBack, "staff off", "save"}
        << ReceiptSettings{.paperMm = 58, .printerUrl = kBack, .printerName = QStringLiteral("Back office"),
                           .showStaff = false};
    // The blank after "printer" matters: it leaves an empty argument, which selects the entry
    // without a url. Saving then clears the url and the name together, leaving the defaults.
    QTest::newRow("asking every time clears the printer")
        << withPrinter(kFront, QStringLiteral("Front desk")) << QStringList{"printer ", "save"} << ReceiptSettings{};
    QTest::newRow("cancelled after a change")
        << ReceiptSettings{} << QStringList{"paper 58", "staff off", "cancel"} << ReceiptSettings{};
    // A saved printer that is not in kListed. Saving another change must not drop it, although the
    // user cannot see it in the list.
    const ReceiptSettings gone = withPrinter(QStringLiteral("ipp://gone"), QStringLiteral("Gone"));
    QTest::newRow("a printer no longer listed is kept") << gone << QStringList{"paper 58", "save"}
                                                        << gone.copyWith({.paperMm = 58});
  }
  void shouldStoreWhatIsChosenOnlySaving() {
    QFETCH(ReceiptSettings, before);
    QFETCH(QStringList, steps);
    QFETCH(ReceiptSettings, after);
    QVERIFY(before.save(SettingsStore::instance()));
    showDialog();

    // findData gives -1 for a url the box does not hold, and the max below turns that into 0, the
    // entry also expected when no printer is saved.
    const int shownPrinter = before.printerUrl ? dialog_->printerBox()->findData(*before.printerUrl) : 0;
    QCOMPARE(dialog_->printerBox()->currentIndex(), std::max(shownPrinter, 0));
    for (const QString& step : steps) {
      // Takes everything after the first blank: "paper 58" gives 58, "printer " and "save" give an
      // empty text.
      const QString argument = step.section(QLatin1Char(' '), 1);
      if (step.startsWith(u"paper")) {
        dialog_->paperTile(argument.toInt())->click();
      } else if (step.startsWith(u"printer")) {
        const int index = dialog_->printerBox()->findData(argument);
        dialog_->printerBox()->setCurrentIndex(index);
        // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the
        // user, so the test sends it as well.
        emit dialog_->printerBox()->activated(index);
      } else if (step == u"staff off") {
        dialog_->staffSwitch()->click();
      } else if (step == u"save") {
        dialog_->saveButton()->click();
      } else {
        // Whatever matches no branch above ends here, so a misspelled step in the table would
        // press cancel.
        dialog_->cancelButton()->click();
      }
    }

    QCOMPARE(stored(), after);
    QVERIFY(!dialog_->isVisible());
  }

  // The saved printer refuses the job: the print dialog takes it, on the roll chosen
  // (stored first), with the sample's staff line as no till session names anyone.
  void shouldFallBackToThePrintDialogForTheTestReceipt() {
    QVERIFY(withPrinter(kFront, QStringLiteral("Front desk")).save(SettingsStore::instance()));
    printer_->refusesDirectPrints = true;
    showDialog();
    // Chosen but not saved with the save button: the test print itself has to store the 58 mm.
    dialog_->paperTile(58)->click();

    dialog_->testPrintButton()->click();
    // Printing runs on after the click, so the jobs are complete only once this turns false.
    QTRY_VERIFY(!dialog_->isPrinting());

    // The direct job comes first and fails; the second has an empty url, which stands for the
    // print dialog.
    QCOMPARE(printer_->jobs().size(), 2);
    QCOMPARE(printer_->jobs().at(0).printerUrl, kFront);
    QCOMPARE(printer_->jobs().at(0).outcome, plugins::PrintOutcome::Failed);
    QCOMPARE(printer_->jobs().at(1).printerUrl, QString());
    QCOMPARE(printer_->jobs().at(1).outcome, plugins::PrintOutcome::Printed);
    // The constructor with a count: two entries of the same name, one for each job.
    QCOMPARE(printer_->jobNames(), QStringList(2, QStringLiteral("Test receipt")));
    QCOMPARE(stored().paperMm, 58);
    const PdfProbe receipt(printer_->outputPath());
    // A PDF page is measured in points, 72 to the inch of 25.4 mm: 58 * 72 / 25.4 is about 164.4.
    // Half a point is allowed for rounding.
    QVERIFY(qAbs(receipt.pageSizes().value(0).width() - 58 * 72 / 25.4) < 0.5);
    const QString text = receipt.text();
    QVERIFY2(text.contains(u"TEST-0001") && text.contains(u"Counter staff"), qPrintable(text));
    QVERIFY(dialog_->isVisible());
  }

  void shouldOfferOnlyTheDialogWhenNoPrinterIsListed() {
    // Cleared before the dialog opens, since it fills its box while loading.
    printer_->listed.clear();
    showDialog();
    QCOMPARE(dialog_->printerBox()->count(), 1);
    QCOMPARE(dialog_->printerBox()->currentText(), QStringLiteral("Ask every time"));
    QVERIFY(dialog_->noPrinterNote()->isVisible());
  }

  void shouldShowTheDialogWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    // Arabic lays the dialog out from right to left and has texts of other lengths.
    QTest::newRow("ar") << QStringLiteral("ar");
  }
  void shouldShowTheDialogWhole() {
    QFETCH(QString, language);
    // Loaded before the dialog is built, so that its texts are in this language from the start.
    QVERIFY(Localizer::instance().load(language));
    QVERIFY(withPrinter(kBack, QStringLiteral("Back office")).save(SettingsStore::instance()));
    showDialog();
    // The layout settles, and the window follows its content, as the event loop turns.
    QTest::qWait(80);
    QTRY_VERIFY2(tillLookFaults(dialog_.get()).isEmpty(),
                 qPrintable(tillLookFaults(dialog_.get()).join(QStringLiteral("\n"))));
    // The language is part of the picture's name, so the two rows do not overwrite each other.
    QVERIFY(!saveScreenshot(dialog_.get(), QStringLiteral("receipt_settings_dialog_%1").arg(language)).isEmpty());
  }

 private:
  void showDialog() {
    dialog_ = std::make_unique<ReceiptSettingsDialog>(
        ReceiptSettingsDialog::Services{.api = api_, .currency = *currency_, .printer = printer_.get()});
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    // The dialog loads after it is shown; a test that acted sooner could find the printer box
    // still unfilled.
    QTRY_VERIFY(!dialog_->isLoading());
  }

  // Members are destroyed from the last to the first: the dialog goes before the printer, the
  // currency and the service it uses, and the folder with the printed file goes last.
  QTemporaryDir folder_;
  ApiService api_;
  std::unique_ptr<CurrencyProvider> currency_;
  std::unique_ptr<PdfFilePrinter> printer_;
  std::unique_ptr<ReceiptSettingsDialog> dialog_;
};

ZZ_TEST_ENTRY(receipt_settings_dialog_test) {
  // Declared first, so it is in place before the application starts and outlives it. The test
  // comes after the application, because its widgets must be gone before QApplication is.
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ReceiptSettingsDialogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "receipt_settings_dialog_test.moc"
