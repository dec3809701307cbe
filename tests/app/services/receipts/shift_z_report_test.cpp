/*
 * Feeds JSON rows shaped like the backend's shifts to generateShiftZReport, which writes a PDF
 * into the documents folder, and checks both the file and its text. The settings store, the
 * localizer and that folder are shared by the whole process, so init resets them before each test.
 * A launcher passed in records which file was opened; a null one leaves the report saved but
 * unopened. The entry point prepares the time zone, user folders and asset paths before any test
 * runs.
 */
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "receipt_fakes.h"
#include "screenshot.h"
#include "services/receipts/shift_z_report.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// A shift still open, with every figure and a discount, the expenses sent as text.
Json openShift() {
  // The figures agree: 100 + 1500.5 - 25 - 12.5 = 1563. The net cash comes as text too, so both
  // kinds of number must be read.
  return {{"shift_number", "a/b"},   {"status", "open"},          {"opened_at", "2025-03-01 09:15:00"},
          {"opened_by", "Samira"},   {"opening_balance", 100},    {"total_sales", 1500.5},
          {"total_discount", 25},    {"total_expenses", "12.5"},  {"net_cash", "1563"}};
}

}  // namespace

// The Z report of a shift of the backend's list: where it is saved and what its page says,
// read back with poppler.
class ShiftZReportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(SettingsStore::instance().clear());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QDir documents(AppFolders::documents());
    // Left-over reports would spoil the count of files in the replacing test.
    for (const QString& name : documents.entryList({QStringLiteral("z_report_shift_*")})) {
      QVERIFY(documents.remove(name));
    }
  }

  void shouldSaveUnderAPlainNameInTheDocumentsFolder_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("name");
    QTest::addRow("separators") << Json{{"shift_number", "a/b"}} << QStringLiteral("z_report_shift_a_b.pdf");
    // Each slash, backslash and colon becomes an underscore while the dots stay, so the name can't
    // leave the folder.
    QTest::addRow("a climb out") << Json{{"shift_number", "../..\\x:y"}}
                                 << QStringLiteral("z_report_shift_.._.._x_y.pdf");
    // The id stands in for a missing shift number, and a dash for both.
    QTest::addRow("the id") << Json{{"id", 57}} << QStringLiteral("z_report_shift_57.pdf");
    QTest::addRow("neither") << Json::object() << QStringLiteral("z_report_shift_-.pdf");
  }
  void shouldSaveUnderAPlainNameInTheDocumentsFolder() {
    QFETCH(Json, row);
    QFETCH(QString, name);
    RecordingLauncher launcher;

    const ShownFile shown = ShiftZReport::generateShiftZReport(QStringLiteral("PKR"), row, &launcher);
    const ExportResult& written = shown.file;

    QVERIFY2(written.isWritten(), qPrintable(written.error()));
    QVERIFY(shown.opened);
    const QFileInfo file(written.path());
    QCOMPARE(file.fileName(), name);
    QCOMPARE(file.absolutePath(), QFileInfo(AppFolders::documents()).absoluteFilePath());
    QVERIFY(file.exists());
    QCOMPARE(launcher.files, QStringList{written.path()});
  }

  void shouldPrintTheShiftsFiguresOnTheRoll() {
    RecordingLauncher launcher;
    const ExportResult written = ShiftZReport::generateShiftZReport(QStringLiteral("PKR"), openShift(), &launcher).file;
    QVERIFY(written.isWritten());
    const PdfProbe pdf(written.path());
    const QString text = pdf.layoutText(1);

    QCOMPARE(pdf.pageSizes().size(), 1);
    // 80 mm is 80 / 25.4 * 72 = 226.77 points.
    QVERIFY(std::abs(pdf.pageSizes().first().width() - 226.77) < 0.01);
    for (const char* shown : {"Zelvano Zoduza", "Z REPORT", "Shift no. a/b", "Samira", "PKR 100.00", "PKR 1,500.50",
                              "- PKR 25.00", "- PKR 12.50", "NET CASH", "PKR 1,563.00", "** End of shift report **"}) {
      QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QStringLiteral("%1 not in\n%2").arg(shown, text)));
    }
    // The row has no closing fields or notes, so their labels must go as well, not print with
    // blanks.
    for (const char* left : {"Closed by", "Closed at", "Notes"}) {
      QVERIFY2(!text.contains(QString::fromUtf8(left)), left);
    }
    // Printing the default shop name must not store it as a setting.
    QVERIFY(!SettingsStore::instance().contains(keys::shopNameTwin));
  }

  // The lines of the financial summary add up to the net cash, cash paid into the drawer
  // among them, as the backend's figures of a shift do.
  void shouldPrintLinesThatAddUpToTheNetCash() {
    Json row = openShift();
    // The lines come to 100 + 83 - 5 - 20 + 10 = 168; without the pay-in they would stop at 158.
    row.update({{"total_sales", 83}, {"total_discount", 5}, {"total_expenses", 20}, {"total_pay_in", 10},
                {"net_cash", 168}});
    const ExportResult written = ShiftZReport::generateShiftZReport(QStringLiteral("PKR"), row, nullptr).file;
    QVERIFY(written.isWritten());
    const QStringList lines = PdfProbe(written.path()).layoutText(1).split(u'\n');

    // Group 1 is the sign with its blank, group 2 the digits with their commas; the amount must
    // end the line.
    const QRegularExpression amount(QStringLiteral("(- |\\+ )?PKR ([0-9,]+\\.[0-9][0-9])\\s*$"));
    qint64 summed = 0;
    std::optional<qint64> net;
    bool inSummary = false;
    for (const QString& line : lines) {
      // Stays true once the heading is met, so amounts above it are not summed.
      inSummary = inSummary || line.contains(QStringLiteral("Financial summary"));
      const QRegularExpressionMatch match = amount.match(line);
      if (!inSummary || !match.hasMatch()) {
        continue;
      }
      const qint64 cents = qRound64(QString(match.captured(2)).remove(u',').toDouble() * 100);
      // The total ends the walk and is kept out of the sum it is compared with.
      if (line.contains(QStringLiteral("NET CASH"))) {
        net = cents;
        break;
      }
      summed += match.captured(1).startsWith(u'-') ? -cents : cents;
    }

    QVERIFY2(lines.join(u'\n').contains(QStringLiteral("Pay-in")), qPrintable(lines.join(u'\n')));
    // Comparing optionals makes a missing total fail the test instead of reading an empty value.
    QCOMPARE(net, std::optional<qint64>(16800));
    QCOMPARE(summed, qint64{16800});
  }

  void shouldReplaceAnEarlierReportOfTheShift() {
    QVERIFY(SettingsStore::instance().set(keys::shopNameTwin, QStringLiteral("Acme Optics")));
    Json row = openShift();
    const ShownFile first = ShiftZReport::generateShiftZReport(QStringLiteral("PKR"), row, nullptr);
    // Same shift number, so the closed shift maps to the same file name as the open one.
    row["status"] = "closed";
    row["closed_by"] = "Olivia";
    row["closed_at"] = "2025-03-01 18:00:00";
    row["net_cash"] = 1700;
    row["notes"] = "Counted twice";

    const ShownFile second = ShiftZReport::generateShiftZReport(QStringLiteral("PKR"), row, nullptr);

    QVERIFY(!first.opened);
    QCOMPARE(second.file.path(), first.file.path());
    QCOMPARE(QDir(AppFolders::documents()).entryList({QStringLiteral("z_report_shift_*")}).size(), 1);
    const QString text = PdfProbe(second.file.path()).layoutText(1);
    for (const char* shown : {"Acme Optics", "Closed by", "Olivia", "Closed at", "PKR 1,700.00", "Notes:",
                              "Counted twice"}) {
      QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QStringLiteral("%1 not in\n%2").arg(shown, text)));
    }
    // The first net cash must be gone: the page is written anew, not added to.
    QVERIFY(!text.contains(QStringLiteral("1,563.00")));
    QVERIFY(PdfProbe(second.file.path()).render(1, 150).save(screenshotPath(QStringLiteral("shift_z_report_80mm"))));
  }
};

ZZ_TEST_ENTRY(shift_z_report_test) {
  // Set before the application exists, so that every local time in the run is taken in one zone,
  // whatever the machine's own.
  qputenv("TZ", "Asia/Karachi");
  const PrivateUserFolders userFolders;
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  ShiftZReportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shift_z_report_test.moc"
