#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "printing/document_printer.h"
#include "services/receipts/receipt_page_format.h"

class QWidget;

// What a closed shift adds to its snapshot; all of it is left out of an X snapshot.
struct ShiftClosing {
  std::optional<QString> closedAt{};
  std::optional<QString> closedBy{};
  // With it comes the "cash" map: counted cash and signed variance, minor units.
  std::optional<qint64> countedCash{};
  qint64 variance = 0;
  std::optional<QString> varianceNote{};
  std::optional<QString> varianceReason{};
  std::optional<qint64> zSeq{};
};

// A till shift's report snapshot, and its X report (a reading in the middle of a shift
// that closes nothing) and Z report (the closing one, with its Z number, the counted
// cash and the variance) on the receipt roll. Reports always go through the print
// dialog, never straight to the saved receipt printer. In Arabic, Urdu, Persian and
// Hebrew each row has its label on the right and its value on the left.
class ThermalReportService {
 public:
  using Closing = ShiftClosing;

  // The header, then every entry of the shift summary (its JSON form), then the counted
  // cash when there is some. `shiftNumber` is kept as the caller has it.
  static nlohmann::ordered_json buildSnapshot(const QString& counter, const QString& openedAt,
                                              const nlohmann::ordered_json& shiftNumber, const QString& shopName,
                                              const QString& staffName, const nlohmann::ordered_json& summary,
                                              const Closing& closing = {});
  // "Z-" and the number, padded with zeros to at least six digits: Z-000007, Z-1234567.
  static QString zLabel(qint64 sequence);
  // The roll, as long as the report: 4 mm at the top, 6 mm at the bottom, 3.5 mm at the
  // sides of a roll wider than 58 mm, else 2 mm.
  static ReceiptPageFormat pageFormat(int paperMm);
  // The report's page; nothing for a snapshot whose sections are of the wrong kind.
  static std::optional<plugins::PagedDocument> document(const QString& currency, bool duplicate, bool z,
                                                        const QString& language, int paperMm,
                                                        const nlohmann::ordered_json& snapshot);
  // Its PDF bytes; nothing when it cannot be printed.
  static std::optional<QByteArray> build(const QString& currency, bool duplicate, bool z, const QString& language,
                                         int paperMm, const nlohmann::ordered_json& snapshot);
  // The Z label of a Z report with a numeric "z_seq"; "X-report" for everything else.
  static QString jobName(bool z, const nlohmann::ordered_json& snapshot);
  // Through the print dialog over `parent`; Failed when the report cannot be built.
  static plugins::PrintOutcome printReport(plugins::DocumentPrinter& printer, QWidget* parent, const QString& currency,
                                           bool z, const QString& language, int paperMm,
                                           const nlohmann::ordered_json& snapshot, bool duplicate = false);
};
