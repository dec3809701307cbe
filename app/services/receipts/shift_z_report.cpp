/*
 * Makes the Z report of one shift record into a PDF file and has it opened. The record is wrapped
 * in a ServerShiftRow, laid out by ShiftZReportLayout on an 80 mm roll and turned into bytes
 * before any folder is touched. Each step that fails returns its own message and ends the work
 * there.
 */
#include "services/receipts/shift_z_report.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/documents/pdf_document_writer.h"
#include "services/receipts/receipt_file_name.h"
#include "services/receipts/roll_document.h"
#include "services/receipts/server_shift_row.h"
#include "services/receipts/shift_z_report_layout.h"
#include "services/receipts/thermal_report_service.h"

namespace {

constexpr int kRollMillimetres = 80;

// Read only: a missing name is not written back.
QString reportShopName() {
  const QString name = SettingsStore::instance().get(keys::shopNameTwin).value_or(QString());
  // A name that was never set and one stored empty both take this fallback.
  return name.isEmpty() ? QStringLiteral("Zelvano Zoduza") : name;
}

}  // namespace

QString ShiftZReport::fileName(const QString& shiftNumber) {
  return ReceiptFileName::safe(QStringLiteral("z_report_shift_"), shiftNumber);
}

plugins::PagedDocument ShiftZReport::document(const QString& currency, const nlohmann::ordered_json& row) {
  // ServerShiftRow takes its own copy of the row, so the document does not depend on the caller
  // keeping the record.
  return RollDocument::build(ThermalReportService::pageFormat(kRollMillimetres),
                             ShiftZReportLayout(currency, ServerShiftRow(row), reportShopName()));
}

ShownFile ShiftZReport::generateShiftZReport(const QString& currency, const nlohmann::ordered_json& row,
                                             plugins::UrlLauncher* launcher) {
  const QString number = ServerShiftRow(row).number();
  // Drawn first, so a report that cannot be drawn leaves an earlier file of the same name as it
  // was.
  const std::optional<QByteArray> pdf = PdfDocumentWriter::write(document(currency, row), QStringLiteral("Z ") + number);
  if (!pdf) {
    return {ExportResult::failed(QStringLiteral("The Z report could not be drawn"))};
  }
  const QString folder = AppFolders::documents();
  // mkpath also succeeds when the folder already exists, so only an unknown folder or one that
  // cannot be created stops here.
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    return {ExportResult::failed(QStringLiteral("There is no documents folder"))};
  }
  return ShownFile::writeAndOpen(QDir(folder).filePath(fileName(number)), *pdf, launcher);
}
