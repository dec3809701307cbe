#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <nlohmann/json.hpp>

#include "printing/document_printer.h"
#include "services/receipts/receipt_page_format.h"

class ReceiptFlow;
class ReceiptPdfParts;
struct ReceiptLayoutStyle;
struct ReceiptMoney;

// A record's receipt as one page, painted the same way on a PDF writer and a printer.
// The page chooses the layout (ReceiptLayoutStyle), whose margins replace the page's own;
// a roll's page is as long as what is on it. A prescription order shows its glasses, its
// eye examination when that view is on too, its money with discount and tax, and its
// notes; a repair job (no prescription) its details box, its money and its notes.
class ReceiptPdfGenerator {
 public:
  struct Shop {
    QString name;
    QString address;
    QString phone;
  };
  struct Views {
    bool prescription = false;
    bool eyeExamination = false;
  };

  ReceiptPdfGenerator(nlohmann::ordered_json record, Shop shop, const std::optional<QByteArray>& logoPng,
                      QString currency, Views views);

  // One page; a roll's is measured first, then given its height.
  plugins::PagedDocument buildPdf(const ReceiptPageFormat& format) const;
  // The page as PDF bytes; nothing when it could not be painted.
  std::optional<QByteArray> pdf(const ReceiptPageFormat& format) const;

 private:
  QString title() const;
  // Lays the receipt out on `flow` (measuring or painting).
  void layOut(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const;
  void layOutHeader(const ReceiptPdfParts& parts) const;
  void layOutCustomer(const ReceiptPdfParts& parts) const;
  void layOutMoney(const ReceiptPdfParts& parts) const;
  void layOutBalance(const ReceiptPdfParts& parts, const ReceiptMoney& money) const;
  void layOutNotes(const ReceiptPdfParts& parts) const;

  nlohmann::ordered_json record_;
  Shop shop_;
  QImage logo_;
  QString currency_;
  Views views_;
  Qt::LayoutDirection direction_;
};
