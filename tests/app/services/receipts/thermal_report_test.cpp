/*
 * Builds shift snapshots from a ShiftSummary, turns them into PDF bytes with ThermalReportService
 * and reads the pages back as text, word boxes and fonts. An X report is a reading of the shift; a
 * Z report also carries the closing header fields and the counted cash. Most page tests pass the
 * bytes through written(), which puts them in a temporary file for PdfProbe. The job name test
 * goes through printReport with a recording printer instead. The localizer is shared, so init puts
 * English back before each test.
 */
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "pdf_probe.h"
#include "receipt_fakes.h"
#include "screenshot.h"
#include "services/pos/shift_summary.h"
#include "services/receipts/thermal_report_service.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// A day's till: two staff, 1,234.50 gross, one void; no wallet, other tender or cash out
// but the petty expense of 0.
Json summary() {
  // Amounts are whole cents, the digit mark standing where the decimal point would. The figures
  // agree with one another: 1,234.50 - 34.50 = 1,200.00, which is cash 900.00 + card 300.00 and
  // also the staff's 800.00 + 400.00.
  ShiftSummary shift;
  shift.openingFloat = 500'00;
  shift.bills = 3;
  shift.gross = 1'234'50;
  shift.discount = 34'50;
  shift.net = 1'200'00;
  shift.voidCount = 1;
  shift.voidAmount = 150'00;
  shift.cash = 900'00;
  shift.card = 300'00;
  shift.cashNet = 900'00;
  shift.byActor = {{"u1", "Bilal", 2, 800'00, 0}, {"u2", "Sana", 1, 400'00, 34'50}};
  return shift.toJson();
}

// Leaves the closing argument out, so the snapshot has no cash section and no closing fields in
// its header.
Json xSnapshot() {
  return ThermalReportService::buildSnapshot(QStringLiteral("Counter 1"), QStringLiteral("2026-12-16T09:00:00"), 12,
                                             QStringLiteral("Acme Optics"), QStringLiteral("Bilal"), summary());
}

// The drawer should hold the float of 500.00 and the cash of 900.00, so 1,400.00; 1,387.50 counted
// leaves a variance of -12.50, which prints as a shortage.
Json zSnapshot(std::optional<qint64> zSeq = 7) {
  return ThermalReportService::buildSnapshot(QStringLiteral("Counter 1"), QStringLiteral("2026-12-16T09:00:00"), 12,
                                             QStringLiteral("Acme Optics"), QStringLiteral("Bilal"), summary(),
                                             {.closedAt = QStringLiteral("2026-12-16T21:30:00"),
                                              .closedBy = QStringLiteral("Ayesha"),
                                              .countedCash = 1'387'50,
                                              .variance = -12'50,
                                              .varianceNote = std::nullopt,
                                              .varianceReason = QStringLiteral("counting_error"),
                                              .zSeq = zSeq});
}

// ordered_json keeps its keys in the order they were put in, so comparing these lists checks the
// order of the sections and not just their presence.
QStringList keysOf(const Json& object) {
  QStringList keys;
  for (const auto& [key, value] : object.items()) {
    keys << QString::fromStdString(key);
  }
  return keys;
}

}  // namespace

// The shift reports: their snapshot, Z label and job name, and the page as PDF readers
// see it in a left-to-right and a right-to-left language.
class ThermalReportTest : public QObject {
  Q_OBJECT

 private slots:
  // Some tests load Arabic or Urdu, and the next one would otherwise search for English words on a
  // page in that language.
  void init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

  void shouldLabelTheZSequence_data() {
    QTest::addColumn<qint64>("sequence");
    QTest::addColumn<QString>("label");

    QTest::newRow("padded to six digits") << qint64(7) << "Z-000007";
    // Six digits is a least width: a longer number keeps all of its digits, so two sequences can't
    // share a label.
    QTest::newRow("never cut to six") << qint64(1234567) << "Z-1234567";
  }

  void shouldLabelTheZSequence() {
    QFETCH(qint64, sequence);
    QTEST(ThermalReportService::zLabel(sequence), "label");
  }

  void shouldPutTheHeaderFirstThenTheSummaryThenTheCount() {
    const Json x = xSnapshot();
    const Json z = zSnapshot();

    QCOMPARE(keysOf(x.at("header")), (QStringList{"shop", "counter", "shift_number", "staff", "opened_at"}));
    QCOMPARE(keysOf(z.at("header")),
             (QStringList{"shop", "counter", "shift_number", "staff", "opened_at", "closed_at", "closed_by", "z_seq"}));
    QStringList summaryKeys = keysOf(summary());
    // The summary's keys are taken over unchanged and in their own order, between the header and,
    // on a Z report, the cash.
    QCOMPARE(keysOf(x), QStringList{"header"} + summaryKeys);
    QCOMPARE(keysOf(z), QStringList{"header"} + summaryKeys + QStringList{"cash"});
    // Cents have become currency units here: 1387'50 is 1387.5. A note not given is kept as null
    // instead of being dropped.
    QCOMPARE(z.at("cash"), (Json{{"expected", 1400.0},
                                 {"counted", 1387.5},
                                 {"variance", -12.5},
                                 {"reason", "counting_error"},
                                 {"note", nullptr}}));
  }

  void shouldNameTheJobByTheZSequence_data() {
    QTest::addColumn<bool>("z");
    QTest::addColumn<Json>("zSeq");
    QTest::addColumn<QString>("jobName");

    QTest::newRow("a Z report") << true << Json(7) << "Z-000007";
    // The fraction is cut off, not rounded: 7.9 gives 7, not 8.
    QTest::newRow("a fractional sequence") << true << Json(7.9) << "Z-000007";
    // The X flag wins over a sequence present in the header.
    QTest::newRow("an X report") << false << Json(7) << "X-report";
    // Without a usable number the job falls back to the X name even though a Z report was asked
    // for; the same holds for text in its place.
    QTest::newRow("a Z report without a sequence") << true << Json() << "X-report";
    QTest::newRow("a sequence that is no number") << true << Json("seven") << "X-report";
  }

  // Reports go through the print dialog, never straight to the saved printer.
  void shouldNameTheJobByTheZSequence() {
    QFETCH(bool, z);
    QFETCH(Json, zSeq);
    Json snapshot = zSnapshot();
    // Overwrites the 7 of the fixture, so the name can only come from the snapshot's header.
    snapshot["header"]["z_seq"] = zSeq;
    RecordingPrinter printer;

    const plugins::PrintOutcome outcome = ThermalReportService::printReport(printer, nullptr, QStringLiteral("PKR"), z,
                                                                            QStringLiteral("en"), 58, snapshot);

    QCOMPARE(outcome, plugins::PrintOutcome::Printed);
    QFETCH(QString, jobName);
    QCOMPARE(printer.jobNames, QStringList{jobName});
  }

  void shouldPrintTheZReport_data() {
    QTest::addColumn<int>("paperMm");
    QTest::addColumn<double>("width");

    QTest::newRow("80 mm") << 80 << 226.77;
    // Points again: 58 / 25.4 * 72 = 164.41.
    QTest::newRow("58 mm") << 58 << 164.41;
  }

  void shouldPrintTheZReport() {
    QFETCH(int, paperMm);
    QFETCH(double, width);

    // The first flag marks the page as a duplicate copy, the second makes it a Z report.
    const PdfProbe pdf(written(
        ThermalReportService::build(QStringLiteral("PKR"), true, true, QStringLiteral("en"), paperMm, zSnapshot())));

    QCOMPARE(pdf.pageSizes().size(), 1);
    QVERIFY(std::abs(pdf.pageSizes().first().width() - width) < 0.01);
    // pdftotext writes a run of blanks inside a line as one.
    const QString text = pdf.layoutText(1);
    // The petty expenses line shows even at zero, as "- PKR 0.00". Voids print as a count with
    // their amount in brackets, and a staff member's name is followed by the number of bills.
    for (const char* expected : {"Acme Optics",
                                 "Z Report",
                                 "Z-000007",
                                 "DUPLICATE COPY",
                                 "Shift no.",
                                 "12",
                                 "Counter 1",
                                 "Closed by",
                                 "Ayesha",
                                 "16 Dec 2026 09:00 AM",
                                 "16 Dec 2026 09:30 PM",
                                 "Gross sales",
                                 "PKR 1,234.50",
                                 "- PKR 34.50",
                                 "PKR 1,200.00",
                                 "1 (PKR 150.00)",
                                 "Total collected",
                                 "PKR 1,200.00",
                                 "Opening float",
                                 "PKR 500.00",
                                 "Petty expenses",
                                 "- PKR 0.00",
                                 "Expected cash",
                                 "PKR 1,400.00",
                                 "Counted cash",
                                 "PKR 1,387.50",
                                 "Shortage",
                                 "PKR -12.50",
                                 "Counting error",
                                 "Bilal (2)",
                                 "PKR 800.00",
                                 "Sana (1)",
                                 "Cashier's signature",
                                 "________________",
                                 "Keep this report"}) {
      QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + u'\n' + text));
    }
    // These figures are zero in the fixture and their lines are left out; the last word belongs to
    // the X report.
    for (const char* hidden : {"Mobile wallet", "Advances", "Returns", "Pay-in", "Pay-out", "Safe drop", "Interim"}) {
      QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
    }
  }

  // The sales lines add up to the net sales: the tax the bills added on top has a line
  // of its own, and none shows where the prices held it.
  void shouldAddUpTheSalesLines_data() {
    QTest::addColumn<bool>("z");
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<qint64>("net");
    QTest::addColumn<QString>("taxLine");  // empty: none

    // The tax line is what the net has over gross less discount: 32 - (30 - 0) = 2 cents. 8.25 %
    // of 0.30 is 0.02475, so the bills had already rounded it.
    QTest::newRow("X: 0.10 and 0.20 at 8.25 % on top") << false << qint64(30) << qint64(0) << qint64(32)
                                                       << "+ PKR 0.02";
    // 300.00 - 100.00 = 200.00, and the net of 230.00 leaves 30.00 of tax.
    QTest::newRow("Z: a third off at 15 % on top") << true << qint64(30000) << qint64(10000) << qint64(23000)
                                                   << "+ PKR 30.00";
    // In cents these amounts exceed 32 bits, so a narrower integer anywhere on the way would show
    // here.
    QTest::newRow("Z: 99,999,999.99 at 15 % on top")
        << true << qint64(9999999999) << qint64(0) << qint64(11499999999) << "+ PKR 15,000,000.00";
    // 1,150.00 - 50.00 is already the net of 1,100.00; nothing is left over, so no line prints.
    QTest::newRow("X: prices with their tax inside") << false << qint64(115000) << qint64(5000) << qint64(110000)
                                                     << "";
    // Gross and discount cancel out and the net is zero, which must not be taken for added tax.
    QTest::newRow("Z: 100 % off") << true << qint64(10000) << qint64(10000) << qint64(0) << "";
  }

  void shouldAddUpTheSalesLines() {
    QFETCH(bool, z);
    QFETCH(qint64, gross);
    QFETCH(qint64, discount);
    QFETCH(qint64, net);
    QFETCH(QString, taxLine);
    ShiftSummary shift;
    shift.bills = 2;
    shift.gross = gross;
    shift.discount = discount;
    shift.net = net;
    const Json snapshot = ThermalReportService::buildSnapshot(
        QStringLiteral("Counter 1"), QStringLiteral("2026-12-16T09:00:00"), 12, QStringLiteral("Acme Optics"),
        QStringLiteral("Bilal"), shift.toJson());

    const QString text = PdfProbe(written(ThermalReportService::build(QStringLiteral("PKR"), false, z,
                                                                      QStringLiteral("en"), 80, snapshot)))
                             .layoutText(1);

    // Reads the amount printed after a label back into signed cents, or gives nullopt when the
    // page has no such row. For "- PKR 100.00" the result is -10000; a plus or no sign gives a
    // positive amount. The label is escaped so that it matches literally.
    const auto amountAfter = [&text](const QString& label) -> std::optional<qint64> {
      const QRegularExpression row(QRegularExpression::escape(label) + QStringLiteral(R"(\s+([+-] )?PKR ([\d,]+\.\d\d))"));
      const QRegularExpressionMatch match = row.match(text);
      if (!match.hasMatch()) {
        return std::nullopt;
      }
      // Rounds to the nearest cent, since a decimal fraction times 100 may land just below the
      // whole number in a double.
      const qint64 amount = qRound64(QString(match.captured(2)).remove(u',').toDouble() * 100);
      return match.captured(1) == u"- " ? -amount : amount;
    };
    const std::optional<qint64> tax = amountAfter(QStringLiteral("Tax added"));
    // Checks both ways: an expected tax line must be there, and an unexpected one must not.
    QCOMPARE(tax.has_value(), !taxLine.isEmpty());
    if (tax) {
      QVERIFY2(text.contains(QStringLiteral("Tax added")) && text.contains(taxLine), qPrintable(text));
    }
    // The discount is read with its minus, so plain addition works: 30000 - 10000 + 3000 = 23000
    // in the second row.
    QCOMPARE(*amountAfter(QStringLiteral("Gross sales")) + *amountAfter(QStringLiteral("Discounts")) + tax.value_or(0),
             *amountAfter(QStringLiteral("Net sales")));
  }

  // Even from a Z snapshot: no closing lines, but the counted cash's expected figure.
  void shouldLeaveTheClosingLinesOffAnXReport() {
    Json snapshot = zSnapshot();
    // Differs from the 1,400.00 that float and cash come to, so finding 999.00 shows that the page
    // takes the snapshot's figure and doesn't work it out again.
    snapshot["cash"]["expected"] = 999;

    const QString text = PdfProbe(written(ThermalReportService::build(QStringLiteral("PKR"), false, false,
                                                                      QStringLiteral("en"), 80, snapshot)))
                             .layoutText(1);

    QVERIFY2(text.contains(QStringLiteral("X Report")) && text.contains(QStringLiteral("Interim reading")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("PKR 999.00")));
    // "Z-0" is the start of the label Z-000007, which the header still holds here.
    for (const char* hidden : {"Z-0", "Closed", "Counted cash", "Shortage", "Reason", "signature", "DUPLICATE"}) {
      QVERIFY2(!text.contains(QLatin1String(hidden)), hidden);
    }
  }

  // A section that is present but of another JSON type makes build return nothing, while an absent
  // one is accepted. Callers must therefore check the result before using the bytes.
  void shouldRefuseASectionOfTheWrongKind() {
    Json snapshot = xSnapshot();
    snapshot["tenders"] = Json::array();
    QVERIFY(!ThermalReportService::build(QStringLiteral("PKR"), false, false, QStringLiteral("en"), 80, snapshot));
    // A missing map prints as zeros.
    snapshot.erase("tenders");
    QVERIFY(ThermalReportService::build(QStringLiteral("PKR"), false, false, QStringLiteral("en"), 80, snapshot));
  }

  void shouldStandTheLabelsOnTheReadingSide_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("labelsRight");

    QTest::newRow("English") << "en" << false;
    QTest::newRow("Arabic") << "ar" << true;
    QTest::newRow("Urdu") << "ur" << true;
    // Languages the app is not translated into: their rows are mirrored all the same.
    QTest::newRow("Persian") << "fa" << true;
    QTest::newRow("Hebrew") << "he" << true;
  }

  void shouldStandTheLabelsOnTheReadingSide() {
    QFETCH(QString, language);
    QFETCH(bool, labelsRight);
    // For these two the English texts loaded by init stay in use, and only the language given to
    // build turns the rows round.
    QVERIFY(language == u"fa" || language == u"he" || Localizer::instance().load(language));

    const PdfProbe pdf(
        written(ThermalReportService::build(QStringLiteral("PKR"), false, true, language, 80, zSnapshot())));
    if (language == u"ur") {
      QVERIFY(pdf.render(1, 150).save(screenshotPath(QStringLiteral("z_report_80mm_ur"))));
    }
    // The list of other fonts must be empty: a script that fell back to some system font would
    // show up by name.
    QCOMPARE(pdf.fontsOtherThanNoto(), QStringList());

    // The gross sales row: its value and the words of its label on the same line.
    const QList<PdfProbe::Word> words = pdf.words(1);
    // The currency and the number are separate words, as they have a blank between them, so the
    // number alone is searched for.
    const auto value =
        std::find_if(words.cbegin(), words.cend(), [](const PdfProbe::Word& word) { return word.text == u"1,234.50"; });
    QVERIFY(value != words.cend());
    int labelWords = 0;
    for (const PdfProbe::Word& word : words) {
      // Words whose centres are within 2 of the value's height count as the same line. The
      // currency is skipped because it belongs to the value, not to the label.
      if (std::abs(word.box.center().y() - value->box.center().y()) > 2 || word.text == u"1,234.50" ||
          word.text == u"PKR") {
        continue;
      }
      ++labelWords;
      // Boxes are compared edge to edge, so a label that merely overlaps the value fails too.
      QVERIFY2(labelsRight ? word.box.left() > value->box.right() : word.box.right() < value->box.left(),
               qPrintable(word.text));
    }
    // Without this the loop would pass on a row where no label was found at all.
    QVERIFY(labelWords > 0);
  }

  // An amount stays on its line on the narrow roll in every direction of writing: "$ 19.48"
  // in an Urdu report broke after its "$".
  void shouldKeepEachAmountWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("paperMm");
    // Three languages on two widths give six rows, named like "ur 58 mm".
    for (const char* language : {"en", "ar", "ur"}) {
      for (const int paperMm : {58, 80}) {
        QTest::addRow("%s %d mm", language, paperMm) << QString::fromLatin1(language) << paperMm;
      }
    }
  }
  void shouldKeepEachAmountWhole() {
    QFETCH(QString, language);
    QFETCH(int, paperMm);
    QVERIFY(Localizer::instance().load(language));
    const QString text =
        PdfProbe(written(ThermalReportService::build(QStringLiteral("$"), false, true, language, paperMm, zSnapshot())))
            .layoutText(1);
    // The open bracket ties the void amount to its count's brackets. The shortage has its minus
    // after the currency, unlike a deduction, which has it in front.
    for (const char* amount : {"$ 1,234.50", "$ 1,200.00", "($ 150.00", "$ 1,387.50", "$ -12.50"}) {
      // The text may carry invisible direction characters between the currency and the digits.
      // They are taken out first, as they would defeat a plain search though the amount stands
      // whole on its line.
      QVERIFY2(l10n::withoutLeftToRightMarks(text).remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}]")))
                   .contains(QString::fromUtf8(amount)),
               qPrintable(QStringLiteral("%1 not whole in\n%2").arg(QString::fromUtf8(amount), text)));
    }
  }

 private:
  // Writes the bytes to a new file and returns its path. The path is empty when build gave
  // nothing, the file didn't open or fewer bytes were written than given. The counter goes up
  // before use, so the names run report1.pdf, report2.pdf and so on, and no report overwrites
  // another within the run.
  QString written(const std::optional<QByteArray>& pdf) {
    if (!pdf) {
      return {};
    }
    const QString path = folder_.filePath(QStringLiteral("report%1.pdf").arg(++count_));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(*pdf) == pdf->size() ? path : QString();
  }

  // Removed with its files when the test object is destroyed, so the paths from written() hold for
  // the whole run.
  QTemporaryDir folder_;
  int count_ = 0;
};

ZZ_TEST_ENTRY(thermal_report_test) {
  // The snapshot's times have no offset; fixing the zone first keeps the printed 09:00 AM and
  // 09:30 PM the same on every machine.
  qputenv("TZ", "Asia/Karachi");
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());
  // Must come before the tests run, because init loads English for the first of them.
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  ThermalReportTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "thermal_report_test.moc"
