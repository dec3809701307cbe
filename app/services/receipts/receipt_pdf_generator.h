#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>

#include <nlohmann/json.hpp>

#include "printing/document_printer.h"
#include "services/receipts/receipt_page_format.h"

class ReceiptFlow;
struct ReceiptLayoutStyle;

// A record's receipt as one page, painted the same way on a PDF writer and a printer.
// The page chooses the layout (ReceiptLayoutStyle), whose margins replace the page's own;
// a roll's page is as long as what is on it. A repair job (no prescription) shows its
// details box, its notes and its money.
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
  // Lays the receipt out on `flow` (measuring or painting).
  void layOut(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const;
  void layOutHeader(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const;
  void layOutRepair(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const;
  void layOutMoney(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const;
  void layOutNotes(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const;

  nlohmann::ordered_json record_;
  Shop shop_;
  QImage logo_;
  QString currency_;
  Views views_;
  Qt::LayoutDirection direction_;
};
