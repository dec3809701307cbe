#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "printing/document_printer.h"
#include "services/export/shown_file.h"

namespace plugins {
class UrlLauncher;
}

// The Z report of one shift of the backend's shift list, saved as a PDF in the documents
// folder and shown in the system's viewer rather than printed.
class ShiftZReport {
 public:
  // "z_report_shift_", the number and ".pdf"; every character a file name cannot hold,
  // path separators included, becomes "_", so the file stays in its folder.
  static QString fileName(const QString& shiftNumber);
  // The 80 mm roll, as long as the report, under the settings' shop name.
  static plugins::PagedDocument document(const QString& currency, const nlohmann::ordered_json& row);
  // Writes the report in place of an earlier one of that name and asks `launcher` to open
  // it: the written file and whether it opened, or why there is none.
  static ShownFile generateShiftZReport(const QString& currency, const nlohmann::ordered_json& row,
                                           plugins::UrlLauncher* launcher);
};
