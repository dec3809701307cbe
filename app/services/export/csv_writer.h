#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "services/export/export_result.h"

// The CSV files of the list exports: fields separated by ",", lines by CR LF with none
// after the last, UTF-8 without a byte-order mark unless one is asked for. A field
// holding a comma, a double quote, a CR or an LF is enclosed in double quotes, its
// double quotes doubled; other fields are written bare. Numbers are written by the
// caller (NumberText::real).
class CsvWriter {
 public:
  // What the fields of a column hold. Guessed: a field that reads as a number stays one,
  // any other is guarded (below). Text: always guarded, so that a name such as "+44 20"
  // or "-5" shows as typed. Number: written as the caller wrote it.
  enum class Cell { Guessed, Text, Number };
  // A field with what it holds, for tables whose kinds differ cell by cell.
  struct Field {
    QString text;
    Cell cell = Cell::Guessed;
  };
  // The bytes EF BB BF before the first field, by which spreadsheets know UTF-8.
  enum class ByteOrderMark { Without, With };

  // The table as file content, its rows in order (the header is the first row).
  static QByteArray encode(const QList<QStringList>& rows);
  // The same for a table whose columns say what they hold: the columns in
  // `numberColumns` (by index) hold numbers, the others text; the first row, the
  // header, is text throughout.
  static QByteArray encode(const QList<QStringList>& rows, const QSet<int>& numberColumns);
  // The same for a table that says what each field holds.
  static QByteArray encode(const QList<QList<Field>>& rows, ByteOrderMark mark);
  // One field as it stands in the file.
  static QString field(const QString& text, Cell cell = Cell::Guessed);
  // Replaces the file at `path` with the table.
  static ExportResult save(const QString& path, const QList<QStringList>& rows);
  static ExportResult save(const QString& path, const QList<QStringList>& rows, const QSet<int>& numberColumns);
  static ExportResult save(const QString& path, const QList<QList<Field>>& rows, ByteOrderMark mark);

  // A spreadsheet runs a field that starts with "=", "+", "-", "@", a tab or a CR as a
  // formula. Such a field, unless it is a number ("-1.25", "+0.50"), gets a leading "'"
  // so that it shows as the text it is.
  static QString guarded(const QString& text);

 private:
  // Without column kinds every field is guessed.
  static QByteArray encodeRows(const QList<QStringList>& rows, const std::optional<QSet<int>>& numberColumns);
  // The lines of `rows` joined, each row's fields already written.
  static QByteArray joined(const QList<QStringList>& writtenRows);
};
