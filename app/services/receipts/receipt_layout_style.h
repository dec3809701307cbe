#pragma once

#include "services/receipts/receipt_page_format.h"

// The margins and type of a receipt, chosen by the page it goes on: a roll (unbounded
// height) with narrow edges and small type, larger on the 73 mm roll; A4 with the
// largest type; any other page with page margins and the larger roll type.
struct ReceiptLayoutStyle {
  double topMillimetres = 0;
  double bottomMillimetres = 0;
  double sideMillimetres = 0;
  double basePoints = 0;  // body text; headings are multiples of it
  bool roll = false;

  static ReceiptLayoutStyle forFormat(const ReceiptPageFormat& format);
};
