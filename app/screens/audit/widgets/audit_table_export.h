#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "services/export/csv_writer.h"
#include "services/export/excel_row.h"
#include "services/export/export_result.h"

class AuditRowFilter;
class AuditRowsModel;
class QWidget;

namespace plugins {
class FileDialogs;
}

// What an audit table exports: one record per visible row, all pages, in the search and
// sort order, keyed by the columns' translated headings. A numeric column gives the
// row's raw value (so a spreadsheet gets a number where the backend sent one), any other
// its display text; pills are not exported.
class AuditTableExport {
 public:
  static QList<ExcelRow> rows(const AuditRowsModel& model, const AuditRowFilter& visible);
  // The headings whose entry a numeric column fills (the later column where two
  // headings translate alike).
  static QSet<QString> numericHeadings(const AuditRowsModel& model);
  // The CSV table: the first record's headings, then each record's values for them; a
  // missing or null value is an empty field. Texts are guarded against formulas; a
  // numeric column's numbers are written as they are.
  static QList<QList<CsvWriter::Field>> csvTable(const QList<ExcelRow>& rows, const QSet<QString>& numericHeadings);

  // Asks where to save `name`.csv and writes the file whole (UTF-8 with its byte order
  // mark), or leaves nothing.
  static ExportResult saveCsv(const QList<QList<CsvWriter::Field>>& table, const QString& name,
                              plugins::FileDialogs& dialogs, QWidget* parent);
};
