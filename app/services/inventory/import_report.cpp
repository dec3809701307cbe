/*
 * Turns an import answer into counts and display texts, and picks from those texts the sheet rows
 * to send again. failedRows parses the `row` texts that read stored, so the two must agree on how
 * rows are numbered.
 */
#include "services/inventory/import_report.h"

#include "core/json_values.h"
#include "l10n/localizer.h"

namespace {

// A value that is neither text nor null is shown as its JSON, so an index of 5 gives "5". An empty
// string is kept and does not bring in the fallback.
QString textOr(const nlohmann::ordered_json& entry, const char* key, const QString& fallback) {
  const auto found = entry.find(key);
  if (found == entry.end() || found->is_null()) {
    return fallback;
  }
  return found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString::fromStdString(found->dump());
}

}  // namespace

ImportReport ImportReport::read(const nlohmann::ordered_json& answer, const QString& fallbackReasonKey) {
  ImportReport report;
  // Must come first, since value() throws on anything but an object.
  if (!answer.is_object()) {
    return report;
  }
  report.successCount = json_values::wholeNumber(answer.value("successCount", nlohmann::ordered_json(0)));
  report.failedCount = json_values::wholeNumber(answer.value("failedCount", nlohmann::ordered_json(0)));
  report.alreadyImportedCount =
      json_values::wholeNumber(answer.value("alreadyImportedCount", nlohmann::ordered_json(0)));
  const auto failures = answer.find("failures");
  if (failures == answer.end() || !failures->is_array()) {
    return report;
  }
  qint64 position = 0;
  for (const nlohmann::ordered_json& entry : *failures) {
    // An entry that is no object is read as an empty one, so it still gets a line of defaults and
    // counts towards the positions after it.
    const nlohmann::ordered_json fields = entry.is_object() ? entry : nlohmann::ordered_json::object();
    report.failures.append({.row = textOr(fields, "index", QString::number(position + 2)),
                            .identifier = textOr(fields, "identifier", l10n::text("unknown_item")),
                            .reason = textOr(fields, "reason", Localizer::instance().text(fallbackReasonKey))});
    ++position;
  }
  return report;
}

QList<int> ImportReport::failedRows() const {
  QList<int> rows;
  for (const ImportFailure& failure : failures) {
    bool whole = false;
    const int row = failure.row.toInt(&whole);
    // Texts that are no whole number, the header row and repeats are dropped, in the order met:
    // "5", "1", "x", "5", "3" gives 5 and 3.
    if (whole && row >= 2 && !rows.contains(row)) {
      rows.append(row);
    }
  }
  return rows;
}
