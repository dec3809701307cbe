#pragma once

#include <QColor>
#include <QString>

#include "services/documents/pdf_text.h"
#include "services/receipts/receipt_layout_style.h"

class ReceiptFlow;

// How a text of a printed receipt stands out: its size as a multiple of the body type,
// its weight and its colour.
struct ReceiptPdfEmphasis {
  double scale = 1;
  bool bold = false;
  QColor color = Qt::black;
};

// The texts of a printed receipt in its type and direction: headings, label and value
// rows, notes, cells.
class ReceiptPdfParts {
 public:
  using Emphasis = ReceiptPdfEmphasis;

  static inline const QColor kGrey{0x5F, 0x6B, 0x7A};
  static inline const QColor kAccent{0x1E, 0x3A, 0x8A};
  static inline const QColor kRed{0xDC, 0x26, 0x26};
  static inline const QColor kBlue{0x25, 0x63, 0xEB};

  ReceiptPdfParts(ReceiptFlow& flow, const ReceiptLayoutStyle& style, Qt::LayoutDirection direction);

  ReceiptFlow& flow() const { return flow_; }
  const ReceiptLayoutStyle& style() const { return style_; }
  Qt::LayoutDirection direction() const { return direction_; }

  // A text across the column, at the line's start; each of its lines on a line of its own.
  PdfText line(const QString& text, const Emphasis& emphasis = {}) const;
  PdfText centred(const QString& text, const Emphasis& emphasis = {}) const;
  // A bold heading at the line's start.
  void heading(const QString& text) const;
  // The label in grey at the line's start, the value in bold at its end ("-" when empty).
  void detail(const QString& label, const QString& value) const;
  // The label at the line's start and the amount at its end, both in `emphasis`.
  void amount(const QString& label, const QString& amount, const Emphasis& emphasis = {}) const;

 private:
  // The start or end of a line in the document's direction, never mirrored again.
  Qt::Alignment side(bool start) const;

  ReceiptFlow& flow_;
  const ReceiptLayoutStyle& style_;
  Qt::LayoutDirection direction_;
};
