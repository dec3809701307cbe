#pragma once

#include <optional>
#include <variant>

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;

// A cell as the workbook stores it: text, number or boolean. Text is always a text
// cell, never a formula, whatever it starts with.
using ExcelCell = std::variant<QString, double, bool>;

// A workbook file of one sheet, "Sheet1", written through libxlsxwriter. The file is
// complete only after `close`.
class XlsxSheetFile {
 public:
  explicit XlsxSheetFile(const QString& path);
  ~XlsxSheetFile();
  XlsxSheetFile(const XlsxSheetFile&) = delete;
  XlsxSheetFile& operator=(const XlsxSheetFile&) = delete;

  // Rows and columns count from 0. After the first failure nothing more is written.
  void write(int row, int column, const ExcelCell& cell);
  // Writes the file out. Answers the first failure of the whole file, or nothing.
  std::optional<QString> close();

 private:
  void keepFailure(int error);

  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* sheet_ = nullptr;
  std::optional<QString> failure_;
};
