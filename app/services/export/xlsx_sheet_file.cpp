/*
 * Keeps one libxlsxwriter workbook open from construction until `close`. The constructor, `write`
 * and `close` record the first error in `failure_`, so a caller can write all cells and check only
 * the answer of `close`. No `write` may follow `close`, which clears the sheet.
 */
#include "services/export/xlsx_sheet_file.h"

#include <QFile>

#include <xlsxwriter.h>

XlsxSheetFile::XlsxSheetFile(const QString& path) : workbook_(workbook_new(QFile::encodeName(path).constData())) {
  if (workbook_ == nullptr) {
    failure_ = QStringLiteral("The workbook could not be created");
    return;
  }
  sheet_ = workbook_add_worksheet(workbook_, "Sheet1");
  if (sheet_ == nullptr) {
    failure_ = QStringLiteral("The workbook's sheet could not be created");
  }
}

// Frees the workbook when the caller left early; after an earlier `close` this does nothing more.
XlsxSheetFile::~XlsxSheetFile() { static_cast<void>(close()); }

void XlsxSheetFile::write(int row, int column, const ExcelCell& cell) {
  // Also keeps a null sheet from the library, as both failures in the constructor set `failure_`.
  if (failure_) {
    return;
  }
  const auto rowIndex = static_cast<lxw_row_t>(row);
  const auto columnIndex = static_cast<lxw_col_t>(column);
  if (const auto* text = std::get_if<QString>(&cell)) {
    keepFailure(worksheet_write_string(sheet_, rowIndex, columnIndex, text->toUtf8().constData(), nullptr));
  } else if (const auto* number = std::get_if<double>(&cell)) {
    keepFailure(worksheet_write_number(sheet_, rowIndex, columnIndex, *number, nullptr));
  } else {
    keepFailure(worksheet_write_boolean(sheet_, rowIndex, columnIndex, std::get<bool>(cell) ? 1 : 0, nullptr));
  }
}

std::optional<QString> XlsxSheetFile::close() {
  if (workbook_ != nullptr) {
    lxw_workbook* workbook = workbook_;
    // Cleared before the library call, which frees the workbook even when it fails, so a second
    // `close` cannot free it again.
    workbook_ = nullptr;
    sheet_ = nullptr;
    keepFailure(workbook_close(workbook));
  }
  return failure_;
}

void XlsxSheetFile::keepFailure(int error) {
  if (error != LXW_NO_ERROR && !failure_) {
    failure_ = QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)));
  }
}
