#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "services/export/export_result.h"

// The CSV files of the list exports: fields separated by ",", lines by CR LF with none
// after the last, UTF-8 without a byte-order mark. A field holding a comma, a double
// quote, a CR or an LF is enclosed in double quotes, its double quotes doubled; other
// fields are written bare. Numbers are written by the caller (NumberText::real).
class CsvWriter {
 public:
  // The table as file content, its rows in order (the header is the first row).
  static QByteArray encode(const QList<QStringList>& rows);
  // One field as it stands in the file.
  static QString field(const QString& text);
  // Replaces the file at `path` with the table.
  static ExportResult save(const QString& path, const QList<QStringList>& rows);

  // A spreadsheet runs a field that starts with "=", "+", "-", "@", a tab or a CR as a
  // formula. Such a field, unless it is a number ("-1.25", "+0.50"), gets a leading "'"
  // so that it shows as the text it is.
  static QString guarded(const QString& text);
};
