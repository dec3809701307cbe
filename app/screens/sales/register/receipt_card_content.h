#pragma once

#include <QDateTime>
#include <QRgb>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "services/receipts/sale_advance_markers.h"
#include "services/receipts/sale_receipt.h"

// What the on-screen receipt of a sale shows. The items, totals, balance payment and staff
// follow the paper receipt's rules (SaleReceipt); the card differs where it is a view of
// the stored sale rather than a print of it:
//  - only remarks holding "| ADV_PAID:" or "| ADV_AMT:" count as holding markers, for the
//    advance flag and for reading them;
//  - the sale date is "created_at", else "date" (none: empty), and an advance without an
//    amount is dated with it;
//  - every prescription sale that is no advance shows the final-balance row, dated with
//    the sale date;
//  - the staff row follows the sale alone, never the receipt settings.
struct ReceiptCardContent {
  SaleReceipt receipt;
  QString saleDate;
  bool advancePayment = false;
  SaleAdvanceMarkers markers;
  bool isPrescription = false;
  bool showsFinalBalance = false;
  QString titleKey;
  QRgb accent = 0;
  QString paidLabelKey;

  static ReceiptCardContent of(const nlohmann::ordered_json& sale, const QDateTime& now);
  // Whether the remarks count as holding advance markers on the card.
  static bool holdsMarkers(const QString& remarks);
};
