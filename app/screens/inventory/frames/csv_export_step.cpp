/*
 * Runs one CSV export from check to result note: every early return leaves before a file is
 * touched, and only an actual write attempt reaches the green or red note.
 */
#include "screens/inventory/frames/csv_export_step.h"

#include <optional>

#include "file_selector/file_dialogs.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/note_display.h"
#include "services/export/csv_writer.h"

void CsvExportStep::run(QWidget* page, plugins::FileDialogs* dialogs, const QList<QStringList>& table,
                        const QString& fileName, const char* emptyKey, const CsvExportOptions& options) {
  // The first row is the heading, so size 1 means no data; an entirely empty table ends here too.
  if (table.size() <= 1) {
    showNote(page, {l10n::text(emptyKey), InventoryNote::Tone::Plain});
    return;
  }
  const std::optional<QString> path =
      dialogs ? dialogs->saveFile(page, {.title = options.title,
                                         .suggestedName = fileName,
                                         .nameFilters = {QStringLiteral("CSV (*.csv)")},
                                         .defaultSuffix = QStringLiteral("csv")})
              : std::nullopt;
  if (!path) {
    return;
  }
  // An empty set still counts as given: it takes the first overload, and then no column passes as
  // numbers.
  const ExportResult written =
      options.numberColumns ? CsvWriter::save(*path, table, *options.numberColumns) : CsvWriter::save(*path, table);
  if (written.isWritten()) {
    showNote(page, {l10n::text("export_success", {written.path()}), InventoryNote::Tone::Green});
  } else {
    showNote(page, {l10n::text("export_failed", {written.error()}), InventoryNote::Tone::Red});
  }
}
