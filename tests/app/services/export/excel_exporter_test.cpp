/*
 * Checks the workbook export from a single value to the finished file. Values go straight through
 * _convertToExcelCellValue and are compared as labelled text. Whole tables go through
 * exportTableToExcel with a test dialog that answers with a preset folder, and some of the files
 * are read back through LibreOffice. The other tests cover the ways an export can end: refused
 * before the dialog, cancelled, failed while writing, or written. Some also list the folder
 * afterwards, since what lies there matters as much as the returned ExportResult.
 */
#include "excel_exporter_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "chosen_file_dialogs.h"
#include "services/export/excel_exporter.h"
#include "spreadsheet_read_back.h"
#include "file_contents.h"

using Json = nlohmann::ordered_json;

namespace {

// The type goes in front of the value, so that the text 7 and the number 7 cannot compare equal.
// Seventeen significant digits tell any two doubles apart.
QString describe(const ExcelCell& cell) {
  if (const auto* text = std::get_if<QString>(&cell)) {
    return QStringLiteral("text ") + *text;
  }
  if (const auto* number = std::get_if<double>(&cell)) {
    return QStringLiteral("number ") + QString::number(*number, 'g', 17);
  }
  return std::get<bool>(cell) ? QStringLiteral("boolean true") : QStringLiteral("boolean false");
}

// Local time without a zone suffix, worked out on the machine that runs the test, so the expected
// text holds in any time zone.
QString localIso(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

// Exports into `folder` and answers the written file's path.
QString exported(const QList<ExcelRow>& rows, const QString& name, const QString& folder) {
  ChosenFileDialogs dialogs;
  dialogs.folder = folder;
  const ExportResult result = ExcelExporter::exportTableToExcel(rows, name, dialogs);
  if (!result.isWritten()) {
    // qFail records the failure but does not leave the function, so the caller goes on with
    // whatever path the result holds. QVERIFY would not compile here, as it returns without a
    // value.
    QTest::qFail(qPrintable(QStringLiteral("not written: ") + result.error()), __FILE__, __LINE__);
  }
  return result.path();
}

}  // namespace

void ExcelExporterTest::shouldConvertEachValueToItsCell_data() {
  QTest::addColumn<ExcelValue>("value");
  QTest::addColumn<QString>("cell");

  const QDate day(2024, 3, 5);
  const QTime time(14, 7, 9, 45);
  QTest::newRow("null") << ExcelValue(Json()) << "text ";
  QTest::newRow("true") << ExcelValue(Json(true)) << "boolean true";
  QTest::newRow("false") << ExcelValue(Json(false)) << "boolean false";
  QTest::newRow("whole number") << ExcelValue(Json(7)) << "number 7";
  QTest::newRow("decimal") << ExcelValue(Json(1.5)) << "number 1.5";
  QTest::newRow("negative") << ExcelValue(Json(-0.25)) << "number -0.25";
  QTest::newRow("digits as text keep their zeros") << ExcelValue(Json("007")) << "text 007";
  QTest::newRow("empty text") << ExcelValue(Json("")) << "text ";
  QTest::newRow("formula text stays text") << ExcelValue(Json("=1+1")) << "text =1+1";
  QTest::newRow("local date-time") << ExcelValue(QDateTime(day, time, Qt::LocalTime)) << "text 2024-03-05T14:07:09.045";
  QTest::newRow("UTC date-time") << ExcelValue(QDateTime(day, time, Qt::UTC)) << "text 2024-03-05T14:07:09.045Z";
  // Five hours ahead of UTC: 14:07:09 at that offset is 09:07:09Z.
  QTest::newRow("date-time with an offset, as UTC")
      << ExcelValue(QDateTime(day, time, Qt::OffsetFromUTC, 5 * 3600)) << "text 2024-03-05T09:07:09.045Z";
  // A map whose _seconds is a whole number becomes a local date-time, and its nanoseconds are
  // dropped. With a decimal, a text or an out-of-range _seconds, as in the rows further down, the
  // map stays JSON text.
  QTest::newRow("whole _seconds") << ExcelValue(Json{{"_seconds", 1'700'000'000}, {"_nanoseconds", 5}})
                                  << QStringLiteral("text ") + localIso(1'700'000'000);
  QTest::newRow("_seconds before 1970") << ExcelValue(Json{{"_seconds", -86'400}})
                                        << QStringLiteral("text ") + localIso(-86'400);
  QTest::newRow("decimal _seconds") << ExcelValue(Json{{"_seconds", 1.5}}) << "text {\"_seconds\":1.5}";
  QTest::newRow("_seconds as text") << ExcelValue(Json{{"_seconds", "12"}}) << "text {\"_seconds\":\"12\"}";
  QTest::newRow("_seconds beyond any date") << ExcelValue(Json{{"_seconds", 9'000'000'000'000'000}})
                                            << "text {\"_seconds\":9000000000000000}";
  QTest::newRow("list") << ExcelValue(Json::array({1, "a"})) << "text [1,\"a\"]";
  // ordered_json keeps the keys as inserted, so b stays ahead of a.
  QTest::newRow("other map") << ExcelValue(Json{{"b", 2}, {"a", 1}}) << "text {\"b\":2,\"a\":1}";
}

void ExcelExporterTest::shouldConvertEachValueToItsCell() {
  QFETCH(ExcelValue, value);
  QFETCH(QString, cell);

  QCOMPARE(describe(ExcelExporter::_convertToExcelCellValue(value)), cell);
}

void ExcelExporterTest::shouldBeReadBackBySpreadsheets() {
  QTemporaryDir folder;
  const QString example = exported({Json{{"a", 1}, {"b", true}}, Json{{"b", false}, {"c", nullptr}}},
                                   QStringLiteral("example"), folder.path());
  // Columns come in the order their keys are first met: b and a from the first row, then c,
  // although the second row sets c before a. A key that a row lacks leaves its cell empty.
  const QString columns = exported({Json{{"b", 1}, {"a", 2}}, ExcelRow().set(QStringLiteral("c"), Json(3))
                                                                  .set(QStringLiteral("a"), Json(4))},
                                   QStringLiteral("columns"), folder.path());
  const QString link = QStringLiteral("=HYPERLINK(\"http://example.com\",\"shop\")");
  const QString texts = exported({Json{{"code", "007"}, {"link", link.toStdString()}, {"power", "-1.25"},
                                       {"whole", 7}, {"when", {{"_seconds", 0}}}}},
                                 QStringLiteral("texts"), folder.path());

  // One LibreOffice run reads all three files; its CSVs are named after the workbooks, which is
  // why the exports have different names.
  const auto sheets = SpreadsheetReadBack::read({example, columns, texts});

  const auto quoted = [](const QString& text) { return u'"' + text + u'"'; };
  QCOMPARE(sheets.value(example), (QList<QStringList>{{quoted("a"), quoted("b"), quoted("c")},
                                                      {"1", "TRUE", ""},
                                                      {"", "FALSE", ""}}));
  QCOMPARE(sheets.value(columns), (QList<QStringList>{{quoted("b"), quoted("a"), quoted("c")},
                                                      {"1", "2", ""},
                                                      {"", "4", "3"}}));
  // The link still begins with = and stands in quotes: it was stored as text, not as a formula,
  // which would show only shop.
  QCOMPARE(sheets.value(texts),
           (QList<QStringList>{{quoted("code"), quoted("link"), quoted("power"), quoted("whole"), quoted("when")},
                               {quoted("007"), quoted(link), quoted("-1.25"), "7", quoted(localIso(0))}}));
}

void ExcelExporterTest::shouldRefuseNoRowsBeforeAskingForAFolder() {
  ChosenFileDialogs dialogs;
  // A folder is ready to be chosen, so the count of 0 shows that the refusal came before the
  // dialog.
  dialogs.folder = QDir::tempPath();

  const ExportResult result = ExcelExporter::exportTableToExcel({}, QStringLiteral("sales"), dialogs);

  QVERIFY(result.isFailed());
  QCOMPARE(result.error(), QStringLiteral("Table data is empty"));
  QCOMPARE(dialogs.foldersAsked, 0);
}

void ExcelExporterTest::shouldWriteNothingWhenTheFolderIsNotChosen() {
  // With no folder set the dialog counts as cancelled, which must end in a cancelled result with
  // an empty path.
  ChosenFileDialogs dialogs;

  const ExportResult result = ExcelExporter::exportTableToExcel({Json{{"a", 1}}}, QStringLiteral("sales"), dialogs);

  QVERIFY(result.isCancelled());
  QVERIFY(result.path().isEmpty());
  QCOMPARE(dialogs.foldersAsked, 1);
}

void ExcelExporterTest::shouldKeepTheFileInTheChosenFolder_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("file");

  QTest::newRow("plain") << "Sales 2024" << "Sales 2024.xlsx";
  // Each pair of dots and each slash turns into one underscore, so ../../ becomes four.
  QTest::newRow("parent folders") << "../../escape" << "____escape.xlsx";
  QTest::newRow("absolute") << "/tmp/escape" << "_tmp_escape.xlsx";
  QTest::newRow("backslashes") << "..\\..\\escape" << "____escape.xlsx";
  // The first two dots are replaced as a pair and the third is left as it is.
  QTest::newRow("three dots") << "a...b" << "a_.b.xlsx";
  QTest::newRow("control characters") << "tab\there\nnew" << "tab_here_new.xlsx";
  QTest::newRow("only dots") << ".." << "_.xlsx";
  QTest::newRow("nothing") << "" << "export.xlsx";
  QTest::newRow("Arabic") << "مبيعات" << "مبيعات.xlsx";
}

void ExcelExporterTest::shouldKeepTheFileInTheChosenFolder() {
  QFETCH(QString, name);
  QFETCH(QString, file);
  QTemporaryDir outer;
  // The folder lies two levels deep, so that a name climbing one or two levels would drop its file
  // in a folder the test lists.
  const QString chosen = QDir(outer.path()).filePath(QStringLiteral("a/b"));
  QVERIFY(QDir().mkpath(chosen));

  const QString written = exported({Json{{"a", 1}}}, name, chosen);

  QCOMPARE(written, QDir(chosen).filePath(file));
  // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
  QCOMPARE(QDir(chosen).entryList(QDir::Files | QDir::Hidden), QStringList{file});
  QCOMPARE(QDir(outer.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
  QCOMPARE(QDir(outer.filePath(QStringLiteral("a"))).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void ExcelExporterTest::shouldReplaceAnEarlierFileOnlyWithACompleteOne() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("customers.xlsx"));
  writeFile(path, "earlier");
  ChosenFileDialogs dialogs;
  dialogs.folder = folder.path();

  // A cell holds at most 32,767 characters: this workbook cannot be written.
  const ExportResult failed = ExcelExporter::exportTableToExcel(
      {Json{{"name", "Amina"}}, Json{{"notes", std::string(40'000, 'x')}}}, QStringLiteral("customers"), dialogs);
  QVERIFY(failed.isFailed());
  QVERIFY(!failed.error().isEmpty());
  // The earlier bytes must survive and no partial workbook may lie beside them, which a write
  // straight into the target could not promise.
  QCOMPARE(contentOf(path), QByteArray("earlier"));
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("customers.xlsx")});

  const ExportResult written =
      ExcelExporter::exportTableToExcel({Json{{"name", "Amina"}}}, QStringLiteral("customers"), dialogs);
  QVERIFY(written.isWritten());
  // An xlsx file is a ZIP archive, and these four bytes open one.
  QVERIFY(contentOf(path).startsWith("PK\x03\x04"));
}
