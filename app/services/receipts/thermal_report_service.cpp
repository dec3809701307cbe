/*
 * Turns a shift's figures into a JSON snapshot and that snapshot into a report for the receipt
 * roll, as PDF bytes or through a printer's dialog. The snapshot is the only link between the two
 * halves: document() reads it into a ReportSnapshot, lays it out and puts it on a roll page, and
 * both build() and printReport() start from that document. The class keeps no state, so a stored
 * snapshot can be laid out again, for instance marked as a duplicate.
 */
#include "services/receipts/thermal_report_service.h"

#include <limits>

#include "core/json_values.h"
#include "services/documents/pdf_document_writer.h"
#include "services/receipts/receipt_page_format.h"
#include "services/receipts/report_snapshot.h"
#include "services/receipts/roll_document.h"
#include "services/receipts/shift_report_layout.h"

namespace {

using Json = nlohmann::ordered_json;

// Compares the bare language code: "ar" matches, while a code with a region such as "ar-SA" does
// not and gives a left-to-right report.
bool isRightToLeft(const QString& language) {
  return language == u"ar" || language == u"ur" || language == u"fa" || language == u"he";
}

Json textOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

}  // namespace

Json ThermalReportService::buildSnapshot(const QString& counter, const QString& openedAt, const Json& shiftNumber,
                                         const QString& shopName, const QString& staffName, const Json& summary,
                                         const Closing& closing) {
  Json header{{"shop", shopName.toStdString()},
              {"counter", counter.toStdString()},
              {"shift_number", shiftNumber},
              {"staff", staffName.toStdString()},
              {"opened_at", openedAt.toStdString()}};
  if (closing.closedAt) {
    header["closed_at"] = closing.closedAt->toStdString();
  }
  if (closing.closedBy) {
    header["closed_by"] = closing.closedBy->toStdString();
  }
  if (closing.zSeq) {
    header["z_seq"] = *closing.zSeq;
  }
  Json snapshot{{"header", std::move(header)}};
  // The summary's entries go in beside "header", not under a key of their own, so a summary entry
  // named "header" would replace the one built above.
  if (summary.is_object()) {
    for (const auto& [key, value] : summary.items()) {
      snapshot[key] = value;
    }
  }
  // Written after the summary, so this "cash" wins over an entry of that name there. Minor units
  // become major ones, 12550 giving 125.5. The variance, its reason and its note are stored only
  // together with a counted amount; a missing reason or note stays as a null member.
  if (closing.countedCash) {
    snapshot["cash"] = {{"expected", json_values::member(summary, "expected_cash")},
                        {"counted", static_cast<double>(*closing.countedCash) / 100.0},
                        {"variance", static_cast<double>(closing.variance) / 100.0},
                        {"reason", textOrNull(closing.varianceReason)},
                        {"note", textOrNull(closing.varianceNote)}};
  }
  return snapshot;
}

QString ThermalReportService::zLabel(qint64 sequence) {
  return QStringLiteral("Z-") + QStringLiteral("%1").arg(sequence, 6, 10, QLatin1Char('0'));
}

ReceiptPageFormat ThermalReportService::pageFormat(int paperMm) {
  // A roll of 80 mm keeps 80 - 2 * 3.5 = 73 mm for the text, one of 58 mm keeps 58 - 2 * 2 = 54
  // mm.
  const double side = (paperMm > 58 ? 3.5 : 2) * ReceiptPageFormat::kPointsPerMillimetre;
  return {{paperMm * ReceiptPageFormat::kPointsPerMillimetre, std::numeric_limits<double>::infinity()},
          {side, 4 * ReceiptPageFormat::kPointsPerMillimetre, side, 6 * ReceiptPageFormat::kPointsPerMillimetre}};
}

std::optional<plugins::PagedDocument> ThermalReportService::document(const QString& currency, bool duplicate, bool z,
                                                                     const QString& language, int paperMm,
                                                                     const Json& snapshot) {
  std::optional<ReportSnapshot> read = ReportSnapshot::read(snapshot);
  if (!read) {
    return std::nullopt;
  }
  // The font size switches at the same 58 mm as the side margins in pageFormat, so the two limits
  // should change together.
  ShiftReportLayout layout(std::move(*read), {.currency = currency,
                                              .duplicate = duplicate,
                                              .z = z,
                                              .rightToLeft = isRightToLeft(language),
                                              .basePoints = paperMm > 58 ? 8.5 : 7.5});
  return RollDocument::build(pageFormat(paperMm), std::move(layout));
}

std::optional<QByteArray> ThermalReportService::build(const QString& currency, bool duplicate, bool z,
                                                      const QString& language, int paperMm, const Json& snapshot) {
  const std::optional<plugins::PagedDocument> report = document(currency, duplicate, z, language, paperMm, snapshot);
  return report ? PdfDocumentWriter::write(*report, jobName(z, snapshot)) : std::nullopt;
}

QString ThermalReportService::jobName(bool z, const Json& snapshot) {
  // Reads the snapshot afresh, because document() gives its own copy away to the layout. A Z
  // report with sequence 7 is named "Z-000007"; one whose snapshot or number cannot be read falls
  // back to "X-report".
  const std::optional<ReportSnapshot> read = ReportSnapshot::read(snapshot);
  const std::optional<qint64> sequence = read ? read->zSequence() : std::nullopt;
  return z && sequence ? zLabel(*sequence) : QStringLiteral("X-report");
}

plugins::PrintOutcome ThermalReportService::printReport(plugins::DocumentPrinter& printer, QWidget* parent,
                                                        const QString& currency, bool z, const QString& language,
                                                        int paperMm, const Json& snapshot, bool duplicate) {
  const std::optional<plugins::PagedDocument> report = document(currency, duplicate, z, language, paperMm, snapshot);
  return report ? printer.print(parent, jobName(z, snapshot), *report) : plugins::PrintOutcome::Failed;
}
