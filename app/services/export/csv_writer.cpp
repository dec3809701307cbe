#include "services/export/csv_writer.h"

#include <QRegularExpression>

#include "services/export/saved_file.h"

namespace {

bool startsAFormula(const QString& text) {
  static const QString kTriggers = QStringLiteral("=+-@\t\r");
  return !text.isEmpty() && kTriggers.contains(text.front());
}

bool isNumber(const QString& text) {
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

QString CsvWriter::field(const QString& text) {
  QString written = guarded(text);
  if (!needsQuotes(written)) {
    return written;
  }
  written.replace(u'"', QStringLiteral("\"\""));
  return u'"' + written + u'"';
}

QByteArray CsvWriter::encode(const QList<QStringList>& rows) {
  QStringList lines;
  lines.reserve(rows.size());
  for (const QStringList& row : rows) {
    QStringList fields;
    fields.reserve(row.size());
    for (const QString& text : row) {
      fields.append(field(text));
    }
    lines.append(fields.join(u','));
  }
  return lines.join(QStringLiteral("\r\n")).toUtf8();
}

ExportResult CsvWriter::save(const QString& path, const QList<QStringList>& rows) {
  return SavedFile::write(path, encode(rows));
}
