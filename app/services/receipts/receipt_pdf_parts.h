#pragma once

#include <optional>

#include <QColor>
#include <QString>

#include "services/documents/pdf_text.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_layout_style.h"

// The pieces a printed receipt is made of, in its type: every text bold and black, the
// values at the base size, the labels half a point smaller; data rows, section headers
// and dashed dividers. The layout reads left to right in every language.
class ReceiptPdfParts {
 public:
  static inline const QColor kAlert{0xC6, 0x28, 0x28};
  static inline const QColor kLightFill{0xF5, 0xF5, 0xF5};
  static inline const QColor kGreyBorder{0xBD, 0xBD, 0xBD};

  ReceiptPdfParts(ReceiptFlow& flow, const ReceiptLayoutStyle& style);

  ReceiptFlow& flow() const { return flow_; }
  const ReceiptLayoutStyle& style() const { return style_; }

  // A text `sizeChange` points off the base size; its line breaks kept. Without an
  // alignment Arabic text stands right, any other left.
  PdfText value(const QString& text, double sizeChange = 0, std::optional<Qt::Alignment> align = std::nullopt,
                const QColor& color = Qt::black) const;
  PdfText label(const QString& text, std::optional<Qt::Alignment> align = std::nullopt) const;
  // A centred line of its own.
  void centred(const QString& text, double points) const;

  // The label over two parts of the width, " : ", the value right-aligned over three;
  // an alert value in red. With `bothPoints` label and value are both of that size.
  QList<ReceiptFlow::Cell> dataCells(const QString& label, const QString& value, bool isAlert = false,
                                     std::optional<double> bothPoints = std::nullopt) const;
  void buildDataRow(const QString& label, const QString& value, bool isAlert = false) const;
  // The title in capitals, centred in a light grey box with a black border.
  void buildSectionHeader(const QString& title) const;
  void buildDashedDivider() const;

 private:
  double labelPoints() const { return style_.basePoints - 0.5; }

  ReceiptFlow& flow_;
  const ReceiptLayoutStyle& style_;
};
