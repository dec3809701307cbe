#pragma once

#include <QList>
#include <QString>

#include "services/export/excel_row.h"
#include "services/export/export_result.h"
#include "services/export/xlsx_sheet_file.h"

class QWidget;

namespace plugins {
class FileDialogs;
}

// Writes records as a one-sheet workbook ("Sheet1") into a folder the user picks. It
// knows nothing of what the records mean and shows no messages: its callers build the
// rows and the file name, and tell the user how it ended.
//
// Columns are the records' keys in the order first met, reading the rows in order and
// each row's keys in its own order; the first sheet row holds the keys, the records
// follow in their order, and a record without a key leaves that cell empty.
class ExcelExporter {
 public:
  // Fails with "Table data is empty" for no rows, before any dialog. The file is
  // `fileName` + ".xlsx" in the chosen folder: the name is cleaned first (SafeFileName),
  // so it cannot point elsewhere. A file of that name is replaced only once the new one
  // is complete.
  static ExportResult exportTableToExcel(const QList<ExcelRow>& rows, const QString& fileName,
                                         plugins::FileDialogs& dialogs, QWidget* parent = nullptr);

  // One value as one cell; never fails:
  // null -> empty text; boolean -> boolean; any number -> number; date-time -> ISO-8601
  // text (local without a zone mark, UTC ending in "Z"); text -> the same text; a map
  // whose "_seconds" is a whole number -> ISO-8601 text of that local moment; anything
  // else -> its JSON text.
  static ExcelCell _convertToExcelCellValue(const ExcelValue& value);
};
