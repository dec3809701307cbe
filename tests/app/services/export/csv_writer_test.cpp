/*
 * Checks the text and bytes CsvWriter makes, from one field up to a saved file. The table-driven
 * tests pair a _data method, which adds rows of input and expected text, with a test that Qt Test
 * runs once per row. These call CsvWriter::field and NumberText::real directly; the later tests
 * join whole tables with encode, and the last two write through save into a temporary folder.
 * Expected outputs are spelled out as literals, so a changed byte in quoting, guarding or line
 * ends fails a test.
 */
#include "csv_writer_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "services/export/csv_writer.h"
#include "services/export/number_text.h"
#include "file_contents.h"

void CsvWriterTest::shouldQuoteOnlyFieldsThatNeedIt_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("field");

  QTest::newRow("plain") << "Ray-Ban" << "Ray-Ban";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("blanks stay bare") << " 52 18 " << " 52 18 ";
  QTest::newRow("comma") << "Black, matte" << "\"Black, matte\"";
  // The field is wrapped in quotes and each quote inside it is doubled, so 13 characters become 17
  // here.
  QTest::newRow("double quote") << "The \"Aviator\"" << "\"The \"\"Aviator\"\"\"";
  QTest::newRow("line feed") << "two\nlines" << "\"two\nlines\"";
  QTest::newRow("carriage return") << "two\rlines" << "\"two\rlines\"";
  QTest::newRow("Arabic") << "نظارة" << "نظارة";
}

void CsvWriterTest::shouldQuoteOnlyFieldsThatNeedIt() {
  QFETCH(QString, text);
  QFETCH(QString, field);

  QCOMPARE(CsvWriter::field(text), field);
}

void CsvWriterTest::shouldKeepFormulasFromRunning_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("field");

  QTest::newRow("equals") << "=SUM(A1:A9)" << "'=SUM(A1:A9)";
  QTest::newRow("plus") << "+cmd|' /C calc'!A0" << "'+cmd|' /C calc'!A0";
  QTest::newRow("minus") << "-2+3" << "'-2+3";
  QTest::newRow("at") << "@SUM(1)" << "'@SUM(1)";
  QTest::newRow("tab") << "\t=1" << "'\t=1";
  // The apostrophe goes in first, and the carriage return then calls for quotes around both, so
  // the guard stands inside the quotes.
  QTest::newRow("carriage return, quoted after the guard") << "\r=1" << "\"'\r=1\"";
  QTest::newRow("guard, then quotes") << "=HYPERLINK(\"http://x\",\"y\")" << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
  QTest::newRow("a lone minus") << "-" << "'-";
  // A leading sign stays bare where the whole field reads as a number; -1.2.3 and - 1 begin the
  // same way but do not, so they are guarded.
  QTest::newRow("negative power") << "-1.25" << "-1.25";
  QTest::newRow("signed power") << "+0.50" << "+0.50";
  QTest::newRow("whole negative") << "-3" << "-3";
  QTest::newRow("exponent") << "-1e5" << "-1e5";
  QTest::newRow("not quite a number") << "-1.2.3" << "'-1.2.3";
  QTest::newRow("a number with blanks is no number") << "- 1" << "'- 1";
  QTest::newRow("equals in the middle") << "a=b" << "a=b";
}

void CsvWriterTest::shouldKeepFormulasFromRunning() {
  QFETCH(QString, text);
  QFETCH(QString, field);

  QCOMPARE(CsvWriter::field(text), field);
}

void CsvWriterTest::shouldWriteRealsWithADecimalPoint_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");

  QTest::newRow("whole price") << 1500.0 << "1500.0";
  QTest::newRow("axis") << 180.0 << "180.0";
  QTest::newRow("zero") << 0.0 << "0.0";
  QTest::newRow("negative whole") << -2.0 << "-2.0";
  QTest::newRow("quarter") << 1.25 << "1.25";
  QTest::newRow("shortest that reads back") << 0.1 << "0.1";
  // 0.1 + 0.2 is a different double from 0.3, and it takes 17 significant digits to read back as
  // the same value.
  QTest::newRow("sum that is not 0.3") << 0.1 + 0.2 << "0.30000000000000004";
  QTest::newRow("large") << 123456789.5 << "123456789.5";
  QTest::newRow("huge") << 1e21 << "1e+21";
  // NaN has no number text and becomes an empty field.
  QTest::newRow("not a number") << qQNaN() << "";
}

void CsvWriterTest::shouldWriteRealsWithADecimalPoint() {
  QFETCH(double, value);
  QFETCH(QString, text);

  QCOMPARE(NumberText::real(value), text);
}

void CsvWriterTest::shouldSeparateLinesWithCrLfAndEndWithout() {
  const QList<QStringList> rows{
      {QStringLiteral("Brand"), QStringLiteral("Color"), QStringLiteral("Selling Price")},
      {QStringLiteral("Ray-Ban"), QStringLiteral("Black, matte"), NumberText::real(1500)},
      {QStringLiteral("نظارة"), QString(), NumberText::real(99.5)},
  };

  // The Arabic word is written as its UTF-8 bytes, the empty colour leaves two commas side by
  // side, and the last line has no line end.
  const QByteArray expected =
      "Brand,Color,Selling Price\r\nRay-Ban,\"Black, matte\",1500.0\r\n\xd9\x86\xd8\xb8\xd8\xa7\xd8\xb1\xd8\xa9,,99.5";
  QCOMPARE(CsvWriter::encode(rows), expected);
  QCOMPARE(CsvWriter::encode({}), QByteArray());
}

void CsvWriterTest::shouldGuardEveryTextColumnAndKeepNumberColumnsNumbers() {
  const QList<QStringList> rows{
      {QStringLiteral("-Name"), QStringLiteral("Profit")},
      {QStringLiteral("-5"), QStringLiteral("-12.50")},
      {QStringLiteral("+44 20"), QStringLiteral("")},
      {QStringLiteral("=1+1, \"x\""), QStringLiteral("3.0")},
      {QStringLiteral("@a"), QStringLiteral("0.00")},
      {QStringLiteral("\tTab"), QStringLiteral("1")},
  };

  // The header is text too; a name that reads as a number is still a name.
  const QByteArray expected =
      "'-Name,Profit\r\n'-5,-12.50\r\n'+44 20,\r\n\"'=1+1, \"\"x\"\"\",3.0\r\n'@a,0.00\r\n'\tTab,1";
  // The set names column 1, counted from 0, as numbers; in column 0 even -5 gets the apostrophe.
  QCOMPARE(CsvWriter::encode(rows, {1}), expected);
  // Without kinds, the guess keeps "-5" a number.
  QVERIFY(CsvWriter::encode(rows).contains("\r\n-5,-12.50\r\n"));
}

void CsvWriterTest::shouldWriteEachFieldAsItsKindSaysAfterTheMark() {
  using Cell = CsvWriter::Cell;
  // The same -5 appears under all three kinds: Number and Guessed leave it bare and Text guards
  // it, while a guessed =2+2 is taken for text.
  const QList<QList<CsvWriter::Field>> rows{
      {{QStringLiteral("Amount"), Cell::Text}, {QStringLiteral("Note"), Cell::Text}},
      {{QStringLiteral("-5"), Cell::Number}, {QStringLiteral("-5"), Cell::Text}},
      {{QStringLiteral("-5"), Cell::Guessed}, {QStringLiteral("=2+2"), Cell::Guessed}},
  };
  const QByteArray body = "Amount,Note\r\n-5,'-5\r\n-5,'=2+2";
  QCOMPARE(CsvWriter::encode(rows, CsvWriter::ByteOrderMark::With), QByteArrayLiteral("\xEF\xBB\xBF") + body);
  QCOMPARE(CsvWriter::encode(rows, CsvWriter::ByteOrderMark::Without), body);
}

void CsvWriterTest::shouldReplaceTheFileWhole() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("frames_inventory.csv"));
  QFile earlier(path);
  QVERIFY(earlier.open(QIODevice::WriteOnly));
  // The old content is 1000 bytes and the new one 11, so writing over it in place would leave a
  // tail of x that the content check catches.
  earlier.write(QByteArray(1000, 'x'));
  earlier.close();

  const ExportResult result = CsvWriter::save(path, {{QStringLiteral("Brand")}, {QStringLiteral("Acme")}});

  QVERIFY(result.isWritten());
  QCOMPARE(result.path(), path);
  QCOMPARE(contentOf(path), QByteArray("Brand\r\nAcme"));
  // Nothing else may stay in the folder, such as a temporary file used during the write.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("frames_inventory.csv")});
}

void CsvWriterTest::shouldLeaveNothingWhenTheFileCannotBeWritten() {
  QTemporaryDir folder;
  // The subfolder gone is never created, so the file cannot be opened for writing.
  const QString path = folder.filePath(QStringLiteral("gone/lens_inventory.csv"));

  const ExportResult result = CsvWriter::save(path, {{QStringLiteral("Brand")}});

  QVERIFY(result.isFailed());
  QVERIFY(!result.error().isEmpty());
  QVERIFY(!QFile::exists(path));
}
