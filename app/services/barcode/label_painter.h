#pragma once

#include <optional>

#include "services/barcode/code128_symbol.h"
#include "services/barcode/label_layout.h"
#include "services/documents/pdf_text.h"

class QPainter;
struct LabelContent;

// Paints one label at the painter's page origin, in millimetres converted with the
// device's resolution: the same label on a PDF page and on a printer's page.
//
// Centred on the page, 2.5 mm in from each side, a column as high as its content: the
// row of name (upper case, one line, clipped, left) and price (right), both standing on
// the row's bottom edge, 1.5 mm apart; 0.8 mm below it the barcode; its text right
// under the bars. Without name and price there is no row and no gap.
class LabelPainter {
 public:
  LabelPainter(const LabelLayout& layout, Code128Symbol symbol, const LabelContent& content);

  const LabelLayout& layout() const { return layout_; }

  void paint(QPainter& painter) const;

 private:
  LabelLayout layout_;
  Code128Symbol symbol_;
  std::optional<PdfText> name_;
  std::optional<PdfText> price_;
  PdfText code_;
};
