#pragma once

#include <functional>

#include <QImage>

#include "printing/document_printer.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_page_format.h"

// One page of a receipt roll, as long as what is on it: the layout runs once on a
// measuring page to find its height, and the page is that height plus the format's top
// and bottom margins; then the same layout paints it. The column is the roll's width
// less the format's side margins.
class RollDocument {
 public:
  // Lays the content out on the flow; called once to measure and once for each paint,
  // so it must give the same content every time and own what it reads.
  using LayOut = std::function<void(ReceiptFlow& flow)>;

  static plugins::PagedDocument build(const ReceiptPageFormat& roll, LayOut layOut);
  // A page that measures as finely as the PDF writer paints.
  static QImage measuringPage();
};
