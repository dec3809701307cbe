/*
 * Turns tables of text into CSV bytes and saves them. The `encode` overloads settle what each
 * field holds, by column or cell by cell, and pass it through `field`, which guards first and
 * quotes second. `joined` then only adds separators to fields that are already finished. Each
 * `save` encodes the table in full before `SavedFile` touches the path.
 */
#include "services/export/csv_writer.h"

#include <QRegularExpression>

#include "services/export/saved_file.h"

namespace {

bool startsAFormula(const QString& text) {
  static const QString kTriggers = QStringLiteral("=+-@\t\r");
  return !text.isEmpty() && kTriggers.contains(text.front());
}

bool isNumber(const QString& text) {
  // Takes "5.", ".5" and "-1.2e+3"; "+44 20", "1,5" and a lone "-" do not match and count as text.
  static const QRegularExpression kNumber(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
  return kNumber.match(text).hasMatch();
}

bool needsQuotes(const QString& text) {
  return text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
}

}  // namespace

QString CsvWriter::guarded(const QString& text) {
  return startsAFormula(text) && !isNumber(text) ? QLatin1Char('\'') + text : text;
}

QString CsvWriter::field(const QString& text, Cell cell) {
  // "-5" stays "-5" as Guessed or Number but becomes "'-5" as Text.
  QString written = cell == Cell::Number ? text
                    : cell == Cell::Text && startsAFormula(text) ? QLatin1Char('\'') + text
                                                                 : guarded(text);
  if (!needsQuotes(written)) {
    return written;
  }
  // Quoting comes after the guard, so the apostrophe lands inside the quotes: =A1,"x" is written
  // as "'=A1,""x""". The inner quotes are doubled before the outer pair is added, or the outer
  // pair would be doubled too.
  written.replace(u'"', QStringLiteral("\"\""));
  return u'"' + written + u'"';
}

QByteArray CsvWriter::encode(const QList<QStringList>& rows) { return encodeRows(rows, std::nullopt); }

QByteArray CsvWriter::encode(const QList<QStringList>& rows, const QSet<int>& numberColumns) {
  return encodeRows(rows, numberColumns);
}

QByteArray CsvWriter::encodeRows(const QList<QStringList>& rows, const std::optional<QSet<int>>& numberColumns) {
  QList<QStringList> written;
  written.reserve(rows.size());
  for (qsizetype line = 0; line < rows.size(); ++line) {
    const QStringList& row = rows.at(line);
    QStringList fields;
    fields.reserve(row.size());
    for (qsizetype column = 0; column < row.size(); ++column) {
      const Cell cell = !numberColumns                                          ? Cell::Guessed
                        : line > 0 && numberColumns->contains(int(column)) ? Cell::Number
                                                                            : Cell::Text;
      fields.append(field(row.at(column), cell));
    }
    written.append(std::move(fields));
  }
  return joined(written);
}

QByteArray CsvWriter::encode(const QList<QList<Field>>& rows, ByteOrderMark mark) {
  QList<QStringList> written;
  written.reserve(rows.size());
  for (const QList<Field>& row : rows) {
    QStringList fields;
    fields.reserve(row.size());
    for (const Field& cell : row) {
      fields.append(field(cell.text, cell.cell));
    }
    written.append(std::move(fields));
  }
  const QByteArray content = joined(written);
  // The mark goes before bytes that are already UTF-8, so it is present even for a table without
  // rows.
  return mark == ByteOrderMark::With ? QByteArrayLiteral("\xEF\xBB\xBF") + content : content;
}

QByteArray CsvWriter::joined(const QList<QStringList>& writtenRows) {
  QStringList lines;
  lines.reserve(writtenRows.size());
  for (const QStringList& fields : writtenRows) {
    lines.append(fields.join(u','));
  }
  return lines.join(QStringLiteral("\r\n")).toUtf8();
}

ExportResult CsvWriter::save(const QString& path, const QList<QStringList>& rows) {
  return SavedFile::write(path, encode(rows));
}

ExportResult CsvWriter::save(const QString& path, const QList<QStringList>& rows, const QSet<int>& numberColumns) {
  return SavedFile::write(path, encode(rows, numberColumns));
}

ExportResult CsvWriter::save(const QString& path, const QList<QList<Field>>& rows, ByteOrderMark mark) {
  return SavedFile::write(path, encode(rows, mark));
}
