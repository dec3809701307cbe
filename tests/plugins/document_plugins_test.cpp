/*
 * Tests sharing and printing through the services that the two plugins publish in a registry. The
 * helpers sharer and printer register a plugin and fetch its service, so tests start from the same
 * entry points as a host. Shared files are observed through the URLs that reach a UrlRecorder, and
 * printing through a count of painted pages, a helper that answers the print dialog, and a PDF
 * examined with pdfinfo. Folders made by sharing are collected in a member and removed after each
 * test.
 */
#include <sys/stat.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "printing/document_printer.h"
#include "printing/printing_plugin.h"
#include "share/document_sharer.h"
#include "share/share_plugin.h"
#include "test_plugin_registry.h"
#include "url_recorder.h"
#include "test_entries.h"

namespace {

// Registers the plugin anew on each call, so a test that calls it twice with one registry also
// registers twice.
std::shared_ptr<plugins::DocumentSharer> sharer(TestPluginRegistry& registry) {
  SharePluginRegisterWithRegistrar(registry.registrarForPlugin(kSharePluginName));
  return registry.service<plugins::DocumentSharer>();
}

std::shared_ptr<plugins::DocumentPrinter> printer(TestPluginRegistry& registry) {
  PrintingPluginRegisterWithRegistrar(registry.registrarForPlugin(kPrintingPluginName));
  return registry.service<plugins::DocumentPrinter>();
}

// The mask drops the file type and keeps the permission bits with set-uid, set-gid and sticky: a
// folder's 040700 becomes 0700. A failed stat gives -1, which equals no mode.
int modeOf(const QString& path) {
  struct stat status {};
  return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Answers the print dialog as the test says, once it shows.
class PrintDialogUser : public QObject {
 public:
  // print does not return while its dialog is open, so the test cannot answer it in line. The
  // timer fires inside the dialog's own event loop and looks for an active print dialog every 20
  // ms. Construct this object before calling print.
  explicit PrintDialogUser(std::function<void(QPrintDialog&)> answer) : answer_(std::move(answer)) {
    connect(&poll_, &QTimer::timeout, this, [this] {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        ++dialogsSeen;
        answer_(*dialog);
      }
    });
    poll_.start(20);
  }

  static void cancel(QPrintDialog& dialog) { dialog.reject(); }

  // Counts the timer ticks that found a print dialog. That equals the number of dialogs as long as
  // the answer closes the dialog at once.
  int dialogsSeen = 0;

 private:
  std::function<void(QPrintDialog&)> answer_;
  QTimer poll_;
};

// A two-page document on a size that is no common paper. The painter callback holds a reference to
// pagesPainted, so the counter must outlive the document.
plugins::PagedDocument labels(int& pagesPainted) {
  return {
      .pageSize = QPageSize(QSizeF(38, 25), QPageSize::Millimeter),
      .pageCount = 2,
      .paintPage = [&pagesPainted](QPainter& painter, int) {
        ++pagesPainted;
        painter.drawText(QPointF(100, 100), QStringLiteral("label"));
      },
  };
}

}  // namespace

// The printing and sharing services as the plugins publish them.
class DocumentPluginsTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this after each test function, even when a check failed, so folders noted before
  // the failure are removed as well.
  void cleanup() {
    for (const QString& folder : shareFolders_) {
      QDir(folder).removeRecursively();
    }
    shareFolders_.clear();
  }

  void shouldShareEachPdfFromAFolderOfItsOwnThatOnlyItsUserEnters() {
    TestPluginRegistry registry;
    const UrlRecorder system(QStringLiteral("file"));
    const QByteArray first("%PDF-1.4 first");
    const QByteArray second("%PDF-1.4 second");

    QVERIFY(sharer(registry)->sharePdf(first, QStringLiteral("Receipt 7.pdf")));
    // The same file name is used twice on purpose: in a common folder the second receipt would
    // overwrite the first.
    QVERIFY(sharer(registry)->sharePdf(second, QStringLiteral("Receipt 7.pdf")));

    QCOMPARE(system.received().size(), 2);
    QByteArrayList contents;
    for (const QUrl& url : system.received()) {
      const QFileInfo file(url.toLocalFile());
      // Noted before the checks below, since a failing check returns from the test at once and
      // cleanup would not learn of the folder.
      shareFolders_.append(file.absolutePath());
      QCOMPARE(file.fileName(), QStringLiteral("Receipt 7.pdf"));
      QCOMPARE(modeOf(file.absolutePath()), 0700);
      QFile shared(file.absoluteFilePath());
      QVERIFY(shared.open(QIODevice::ReadOnly));
      contents.append(shared.readAll());
    }
    QVERIFY(shareFolders_.at(0) != shareFolders_.at(1));
    // The contents are in the order of the shares, which also shows that the second call left the
    // first file untouched.
    QCOMPARE(contents, (QByteArrayList{first, second}));
  }

  void shouldRefuseANameThatIsNotABareFileName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("current folder") << QStringLiteral(".");
    QTest::newRow("parent folder") << QStringLiteral("..");
    QTest::newRow("up and out") << QStringLiteral("../Receipt.pdf");
    QTest::newRow("into a folder") << QStringLiteral("bills/Receipt.pdf");
    // The literal holds a single backslash. Linux allows that character in a file name, yet the
    // sharer must refuse it.
    QTest::newRow("backslash") << QStringLiteral("..\\Receipt.pdf");
  }

  void shouldRefuseANameThatIsNotABareFileName() {
    QFETCH(QString, name);
    TestPluginRegistry registry;
    const UrlRecorder system(QStringLiteral("file"));

    QVERIFY(!sharer(registry)->sharePdf("%PDF-1.4", name));
    // A refusal has to come before anything is handed to the system, not merely be reported by the
    // return value.
    QVERIFY(system.received().isEmpty());
  }

  void shouldPrintNothingWhenThePrintDialogIsCancelled() {
    TestPluginRegistry registry;
    const PrintDialogUser user(&PrintDialogUser::cancel);
    int pagesPainted = 0;

    QCOMPARE(printer(registry)->print(nullptr, QStringLiteral("Barcodes-1234567"), labels(pagesPainted)),
             plugins::PrintOutcome::Cancelled);
    QCOMPARE(user.dialogsSeen, 1);
    QCOMPARE(pagesPainted, 0);
  }

  // The dialog proposes the printer's usual paper; labels keep their own size.
  void shouldPrintEveryPageAtTheDocumentsSizeWhateverPaperTheDialogChose() {
    TestPluginRegistry registry;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    QString jobName;
    // Stands in for a user who accepts the dialog. The job is sent to a PDF file, so no real
    // printer is needed, and A4 is set to give the document's own size something to override.
    const PrintDialogUser user([&path, &jobName](QPrintDialog& dialog) {
      QPrinter* chosen = dialog.printer();
      jobName = chosen->docName();
      chosen->setOutputFormat(QPrinter::PdfFormat);
      chosen->setOutputFileName(path);
      chosen->setPageSize(QPageSize(QPageSize::A4));
      dialog.done(QDialog::Accepted);
    });
    int pagesPainted = 0;

    QCOMPARE(printer(registry)->print(nullptr, QStringLiteral("Barcodes-1234567"), labels(pagesPainted)),
             plugins::PrintOutcome::Printed);
    QCOMPARE(jobName, QStringLiteral("Barcodes-1234567"));
    QCOMPARE(pagesPainted, 2);
    QProcess pdfinfo;
    // The range up to page 9 is wider than the two pages expected, so the sizes of surplus pages
    // would be listed too.
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("9"), path});
    QVERIFY(pdfinfo.waitForFinished());
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // The printer counts in whole points: 38 × 25 mm is 108 × 71 pt.
    static const QRegularExpression kLabelPage(QStringLiteral(R"(Page\s+\d+ size:\s+108 x 71 pts)"));
    // Millimetres become points by 72 / 25.4: 38 mm is 107.7 and 25 mm is 70.9, rounded to 108 and
    // 71. Had the dialog's A4 won, the pages would read about 595 x 842.
    QCOMPARE(info.count(kLabelPage), 2);
    // The line break in the pattern pins the number down: without it, 20 pages would match as
    // well.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+2\n)"))), qPrintable(info));
  }

  // A printer the system does not know fails at once, without a dialog and without
  // painting, so that the caller can ask through the dialog instead.
  void shouldFailADirectPrintToAPrinterTheSystemDoesNotKnow() {
    TestPluginRegistry registry;
    // No dialog is expected, but should one open, it is cancelled and counted instead of blocking
    // the run.
    const PrintDialogUser user(&PrintDialogUser::cancel);
    int pagesPainted = 0;

    QCOMPARE(printer(registry)->printDirectly(QStringLiteral("No such printer 7f3a"), QStringLiteral("Receipt"),
                                              labels(pagesPainted)),
             plugins::PrintOutcome::Failed);
    QCOMPARE(pagesPainted, 0);
    QCOMPARE(user.dialogsSeen, 0);
  }

  void shouldNotAskToPrintADocumentWithoutPages() {
    TestPluginRegistry registry;
    const PrintDialogUser user(&PrintDialogUser::cancel);
    // paintPage is left empty, and calling an empty std::function throws. The page count must
    // therefore be checked before any painting, and the outcome is Failed rather than Cancelled.
    const plugins::PagedDocument empty{.pageSize = QPageSize(QPageSize::A4), .pageCount = 0, .paintPage = {}};

    QCOMPARE(printer(registry)->print(nullptr, QStringLiteral("Receipt"), empty), plugins::PrintOutcome::Failed);
    QCOMPARE(user.dialogsSeen, 0);
  }

 private:
  // A member and not a local, so that cleanup can still reach the folders after a check has ended
  // the test early.
  QStringList shareFolders_;
};

ZZ_TEST_MAIN(document_plugins_test, DocumentPluginsTest)
#include "document_plugins_test.moc"
