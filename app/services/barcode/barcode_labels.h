#pragma once

#include <memory>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QList>
#include <QString>

#include "printing/document_printer.h"
#include "services/barcode/label_fields.h"
#include "services/barcode/label_size.h"

class LabelPainter;
class QWidget;
struct LabelContent;
struct LabelLayout;

// An item's labels: one page of exactly the label's size per copy, all alike, saved as
// a PDF or printed. Every page is painted by the one LabelPainter, so the printed label
// is the saved one.
class BarcodeLabels {
 public:
  // The labels, or every reason they are refused: a size or count LabelFields refuses,
  // or a code that cannot be drawn as Code 128 ("barcode_cannot_encode").
  static std::variant<BarcodeLabels, QList<LabelRefusal>> build(const LabelContent& content, LabelSize size,
                                                                qint64 copies);

  // "Barcodes-" followed by the code.
  QString jobName() const;
  const LabelLayout& layout() const;
  plugins::PagedDocument document() const;
  // Nothing when the document could not be painted.
  std::optional<QByteArray> pdf() const;
  // Through the system's print dialog, under the job name.
  plugins::PrintOutcome print(plugins::DocumentPrinter& printer, QWidget* parent) const;

 private:
  BarcodeLabels(QString code, LabelSize size, int copies, std::shared_ptr<const LabelPainter> painter);

  QString code_;
  LabelSize size_;
  int copies_;
  std::shared_ptr<const LabelPainter> painter_;
};
