#pragma once

#include <QString>

#include "services/documents/pdf_text.h"
#include "services/receipts/report_snapshot.h"

class ReceiptFlow;

// The type of a report line: `change` points off the base size.
struct ShiftReportLook {
  double change = 0;
  bool bold = false;
};

// The lines of an X or Z report, laid out on a roll's flow from a snapshot it owns, so
// that the page can be painted after its caller is gone.
class ShiftReportLayout {
 public:
  using Look = ShiftReportLook;
  struct Options {
    QString currency;
    bool duplicate = false;
    bool z = false;
    bool rightToLeft = false;
    double basePoints = 8.5;
  };

  ShiftReportLayout(ReportSnapshot snapshot, Options options);

  void operator()(ReceiptFlow& flow) const;

 private:
  PdfText text(const QString& content, const Look& look, Qt::Alignment align) const;
  void centred(ReceiptFlow& flow, const QString& content, const Look& look) const;
  void row(ReceiptFlow& flow, const QString& label, const QString& value, const Look& look = {}) const;
  void heading(ReceiptFlow& flow, const QString& title) const;
  static void rule(ReceiptFlow& flow);
  // The currency symbol, a blank and the amount as "#,##0.00".
  QString money(qint64 minorUnits) const;
  // The start edge of this language.
  Qt::Alignment startEdge() const { return options_.rightToLeft ? Qt::AlignRight : Qt::AlignLeft; }

  void header(ReceiptFlow& flow) const;
  void shift(ReceiptFlow& flow) const;
  void sales(ReceiptFlow& flow) const;
  void payments(ReceiptFlow& flow) const;
  void drawer(ReceiptFlow& flow) const;
  void countedCash(ReceiptFlow& flow, const nlohmann::ordered_json& cash) const;
  void byStaff(ReceiptFlow& flow) const;
  void closing(ReceiptFlow& flow) const;

  ReportSnapshot snapshot_;
  Options options_;
};
