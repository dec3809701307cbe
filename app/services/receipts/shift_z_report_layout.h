#pragma once

#include <QString>

#include "services/documents/pdf_text.h"
#include "services/receipts/server_shift_row.h"

class ReceiptFlow;

// The Z report of a shift as the backend recorded it, on the 80 mm roll: the shop, the
// shift's number, people and times, its totals as the backend gave them and its notes.
// Laid out the same way in every language; it owns what it reads.
class ShiftZReportLayout {
 public:
  ShiftZReportLayout(QString currency, ServerShiftRow row, QString shopName);

  void operator()(ReceiptFlow& flow) const;

 private:
  PdfText text(const QString& content, double points, bool bold, Qt::Alignment align) const;
  void centred(ReceiptFlow& flow, const QString& content, double points, bool bold) const;
  void start(ReceiptFlow& flow, const QString& content, double points, bool bold) const;
  // The label at the start edge, the value at the end edge.
  void row(ReceiptFlow& flow, const QString& label, const QString& value, double points, bool boldValue) const;
  static void rule(ReceiptFlow& flow, double thickness);
  // The currency symbol, a blank and the amount as "#,##0.00".
  QString money(qint64 minorUnits) const;

  void people(ReceiptFlow& flow) const;
  void totals(ReceiptFlow& flow) const;
  void notes(ReceiptFlow& flow) const;

  QString currency_;
  ServerShiftRow row_;
  QString shopName_;
};
