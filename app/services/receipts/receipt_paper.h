#pragma once

#include <QList>
#include <QString>

#include "services/receipts/receipt_page_format.h"

// A paper a receipt can be printed on, as the preview's drop-down lists it. Sizes are in
// millimetres; a roll has an unbounded height. The 80 mm roll prints 73 mm wide.
struct ReceiptPaper {
  QString name;
  QString labelKey;
  double widthMillimetres = 0;
  double heightMillimetres = 0;
  bool isRoll = false;

  // The four papers, in the drop-down's order: 57 mm roll, 80 mm roll, A4, A5.
  static const QList<ReceiptPaper>& all();
  // The 80 mm roll, chosen each time a preview opens.
  static constexpr int kDefaultIndex = 1;

  // The page the print dialog is given for this paper.
  ReceiptPageFormat pageFormat() const;
};
