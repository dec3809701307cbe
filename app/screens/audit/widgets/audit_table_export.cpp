/*
 * Turns the rows visible in an audit table into export records, those records into CSV fields, and
 * the fields into a file the user picks. Records are keyed by translated headings, so the set of
 * numeric headings has to be made in the same language as the rows. Numeric columns carry the raw
 * JSON value and the others the text shown on screen.
 */
#include "screens/audit/widgets/audit_table_export.h"

#include <optional>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "file_selector/file_dialogs.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/widgets/audit_row_filter.h"
#include "screens/audit/widgets/audit_rows_model.h"

namespace {

using Json = nlohmann::ordered_json;
using Field = CsvWriter::Field;
using Cell = CsvWriter::Cell;

QStringList headingsOf(const AuditRowsModel& model) {
  QStringList headings;
  for (const AuditColumn& column : model.columns()) {
    headings.append(Localizer::instance().text(column.labelKey));
  }
  return headings;
}

const Json& valueOf(const ExcelRow& row, const QString& key) {
  // Static, because the function returns a reference that has to outlive the call. A heading that
  // is absent and a value that is not JSON both give this null.
  static const Json kMissing;
  for (const auto& [heading, value] : row.cells()) {
    if (heading == key) {
      const Json* json = std::get_if<Json>(&value);
      return json != nullptr ? *json : kMissing;
    }
  }
  return kMissing;
}

Field auditCsvField(const Json& value, bool numeric) {
  if (value.is_null()) {
    return {QString(), Cell::Text};
  }
  const QString text = json_values::textForm(value);
  if (!numeric) {
    return {text, Cell::Text};
  }
  // A numeric column may still carry a text from the backend: it stays a number only
  // when it reads as one.
  return {text, value.is_number() ? Cell::Number : value.is_string() ? Cell::Guessed : Cell::Text};
}

}  // namespace

// Rows come out in the order on screen, with the search and the sort applied. The visible index is
// mapped to the model's first, since both the JSON row and the cell texts are stored under the
// model's index.
QList<ExcelRow> AuditTableExport::rows(const AuditRowsModel& model, const AuditRowFilter& visible) {
  const QStringList headings = headingsOf(model);
  const QList<AuditColumn>& columns = model.columns();
  QList<ExcelRow> records;
  records.reserve(visible.rowCount());
  for (int index = 0; index < visible.rowCount(); ++index) {
    const int source = visible.sourceRow(index);
    const Json& row = model.row(source);
    ExcelRow record;
    record.reserve(static_cast<std::size_t>(columns.size()));
    for (int column = 0; column < columns.size(); ++column) {
      const AuditColumn& described = columns.at(column);
      // A file holds the shown text without the marks that keep it in order on screen.
      record.set(headings.at(column),
                 described.numeric
                     ? json_values::member(row, described.key.toUtf8().constData())
                     : Json(l10n::withoutLeftToRightMarks(model.text(source, column)).toStdString()));
    }
    records.append(std::move(record));
  }
  return records;
}

// If two columns share a heading, the later one decides whether it is numeric; that is why a text
// column removes the heading again.
QSet<QString> AuditTableExport::numericHeadings(const AuditRowsModel& model) {
  const QStringList headings = headingsOf(model);
  QSet<QString> numeric;
  for (int column = 0; column < headings.size(); ++column) {
    if (model.columns().at(column).numeric) {
      numeric.insert(headings.at(column));
    } else {
      numeric.remove(headings.at(column));
    }
  }
  return numeric;
}

// The first row fixes the columns and their order. A later row that lacks one of them gets an
// empty field there, and a heading that only a later row has is left out. With no rows there is no
// heading line either.
QList<QList<Field>> AuditTableExport::csvTable(const QList<ExcelRow>& rows, const QSet<QString>& numericHeadings) {
  if (rows.isEmpty()) {
    return {};
  }
  QStringList keys;
  QList<Field> heading;
  for (const auto& cell : rows.front().cells()) {
    keys.append(cell.first);
    heading.append({cell.first, Cell::Text});
  }
  QList<QList<Field>> table{heading};
  table.reserve(rows.size() + 1);
  for (const ExcelRow& row : rows) {
    QList<Field> line;
    line.reserve(keys.size());
    for (const QString& key : keys) {
      line.append(auditCsvField(valueOf(row, key), numericHeadings.contains(key)));
    }
    table.append(std::move(line));
  }
  return table;
}

ExportResult AuditTableExport::saveCsv(const QList<QList<Field>>& table, const QString& name,
                                       plugins::FileDialogs& dialogs, QWidget* parent) {
  const std::optional<QString> path =
      dialogs.saveFile(parent, {.title = Localizer::instance().text(QStringLiteral("pos_audit_export_csv")),
                                .suggestedName = name + QStringLiteral(".csv"),
                                .nameFilters = {QStringLiteral("CSV (*.csv)")},
                                .defaultSuffix = QStringLiteral("csv")});
  // Closing the file dialog without a choice is reported as cancelled, not as a failure, and
  // nothing is written.
  if (!path) {
    return ExportResult::cancelled();
  }
  // The byte order mark lets spreadsheet programs recognise the file as UTF-8, so accented and
  // non-Latin names open correctly.
  return CsvWriter::save(*path, table, CsvWriter::ByteOrderMark::With);
}
