/*
 * Takes records through to a finished .xlsx file in a folder the user picks. `writeSheet` lets
 * `columnsOf` assign the columns, then writes the keys and each record's values, converted by
 * `_convertToExcelCellValue`. The workbook is built in a temporary folder, read back and handed to
 * `SavedFile`. A cancelled dialog or a failed step returns at once, so nothing is written to the
 * chosen folder before the workbook is complete.
 */
#include "services/export/excel_exporter.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include "file_selector/file_dialogs.h"
#include "services/export/safe_file_name.h"
#include "services/export/saved_file.h"
#include "core/json_values.h"

namespace {

using Json = nlohmann::ordered_json;

// The moments a date can hold: 100,000,000 days either side of 1970.
constexpr qint64 kLatestSeconds = 8'640'000'000'000;

// Local time carries no zone mark. A moment of any other kind is converted to UTC before the "Z"
// is added: 12:00 at +02:00 gives 10:00:00.000Z.
QString isoText(const QDateTime& moment) {
  static const QString kPattern = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz");
  if (moment.timeSpec() == Qt::LocalTime) {
    return moment.toString(kPattern);
  }
  return moment.toUTC().toString(kPattern) + u'Z';
}

// Firestore's timestamp as its REST mapping writes it: {"_seconds": ..., "_nanoseconds": ...}.
std::optional<QDateTime> firestoreMoment(const Json& value) {
  if (!value.is_object() || !value.contains("_seconds")) {
    return std::nullopt;
  }
  const Json& seconds = value.at("_seconds");
  // Unsigned values are compared before the signed read below, where one beyond the signed range
  // would wrap: 2^64 - 1 would turn into -1 and pass as a valid moment.
  if (!seconds.is_number_integer() ||
      (seconds.is_number_unsigned() && seconds.get<quint64>() > static_cast<quint64>(kLatestSeconds))) {
    return std::nullopt;
  }
  const auto whole = seconds.get<qint64>();
  if (whole > kLatestSeconds || whole < -kLatestSeconds) {
    return std::nullopt;
  }
  // The range check keeps this product within 64 bits, at most 8.64e15. The nanoseconds are not
  // read, so the milliseconds are always 000.
  return QDateTime::fromMSecsSinceEpoch(whole * 1000, Qt::LocalTime);
}

ExcelCell jsonCell(const Json& value) {
  if (value.is_null()) {
    return QString();
  }
  if (value.is_boolean()) {
    return value.get<bool>();
  }
  if (value.is_number()) {
    return value.get<double>();
  }
  if (value.is_string()) {
    return QString::fromStdString(value.get<std::string>());
  }
  // Tried before the JSON text, which would otherwise show a timestamp as its raw object.
  if (const std::optional<QDateTime> moment = firestoreMoment(value)) {
    return isoText(*moment);
  }
  return QString::fromStdString(json_values::text(value));
}

// The keys of all rows, first occurrence first, with each key's column.
QHash<QString, int> columnsOf(const QList<ExcelRow>& rows, QStringList& keys) {
  QHash<QString, int> columns;
  for (const ExcelRow& row : rows) {
    for (const auto& cell : row.cells()) {
      // The next column is the number of keys met so far, so `keys.at(n)` is the heading of column
      // n. Rows with keys a, b and then b, c give a = 0, b = 1, c = 2.
      if (!columns.contains(cell.first)) {
        columns.insert(cell.first, static_cast<int>(keys.size()));
        keys.append(cell.first);
      }
    }
  }
  return columns;
}

std::optional<QString> writeSheet(const QString& path, const QList<ExcelRow>& rows) {
  QStringList keys;
  const QHash<QString, int> columns = columnsOf(rows, keys);
  XlsxSheetFile sheet(path);
  for (int column = 0; column < keys.size(); ++column) {
    sheet.write(0, column, keys.at(column));
  }
  const QString empty;
  for (int index = 0; index < rows.size(); ++index) {
    const int sheetRow = index + 1;
    // Marks the columns this record has a key for; the loop after the values writes empty text
    // into the others.
    std::vector<bool> filled(keys.size(), false);
    for (const auto& [key, value] : rows.at(index).cells()) {
      const int column = columns.value(key);
      filled[column] = true;
      sheet.write(sheetRow, column, ExcelExporter::_convertToExcelCellValue(value));
    }
    for (int column = 0; column < keys.size(); ++column) {
      if (!filled[column]) {
        sheet.write(sheetRow, column, empty);
      }
    }
  }
  // `write` reports nothing itself; a failure from any cell above comes out here.
  return sheet.close();
}

}  // namespace

ExcelCell ExcelExporter::_convertToExcelCellValue(const ExcelValue& value) {
  if (const auto* moment = std::get_if<QDateTime>(&value)) {
    return isoText(*moment);
  }
  return jsonCell(std::get<Json>(value));
}

ExportResult ExcelExporter::exportTableToExcel(const QList<ExcelRow>& rows, const QString& fileName,
                                               plugins::FileDialogs& dialogs, QWidget* parent) {
  if (rows.isEmpty()) {
    return ExportResult::failed(QStringLiteral("Table data is empty"));
  }
  const std::optional<QString> folder = dialogs.chooseFolder(parent);
  if (!folder) {
    return ExportResult::cancelled();
  }
  // The name is cleaned before the suffix is added, so an empty one falls back to "export.xlsx"
  // and "a/b" gives "a_b.xlsx".
  const QString name = SafeFileName::clean(fileName, QStringLiteral("export")) + QStringLiteral(".xlsx");

  // libxlsxwriter writes a file by name; it is built aside, then put in place whole.
  const QTemporaryDir scratch;
  if (!scratch.isValid()) {
    return ExportResult::failed(scratch.errorString());
  }
  const QString built = scratch.filePath(QStringLiteral("workbook.xlsx"));
  if (const std::optional<QString> failure = writeSheet(built, rows)) {
    return ExportResult::failed(*failure);
  }
  // `writeSheet` has closed the workbook, so the file is complete. `scratch` deletes its folder on
  // return, so the bytes are read before that; declared later, `workbook` is closed first.
  QFile workbook(built);
  if (!workbook.open(QIODevice::ReadOnly)) {
    return ExportResult::failed(workbook.errorString());
  }
  return SavedFile::write(QDir(*folder).filePath(name), workbook.readAll());
}
