/*
 * Turns one label's content into a run of equal labels for a PDF or a printer. build() gives
 * either the refusals or an object whose painter already holds layout and symbol; pdf() and
 * print() both take their pages from document().
 */
#include "services/barcode/barcode_labels.h"

#include <utility>

#include <QPageSize>
#include <QSizeF>

#include "services/barcode/code128_symbol.h"
#include "services/barcode/label_content.h"
#include "services/barcode/label_layout.h"
#include "services/barcode/label_painter.h"
#include "services/documents/pdf_document_writer.h"

BarcodeLabels::BarcodeLabels(QString code, LabelSize size, int copies, std::shared_ptr<const LabelPainter> painter)
    : code_(std::move(code)), size_(size), copies_(copies), painter_(std::move(painter)) {}

std::variant<BarcodeLabels, QList<LabelRefusal>> BarcodeLabels::build(const LabelContent& content, LabelSize size,
                                                                       qint64 copies) {
  QList<LabelRefusal> refused = LabelFields::refusals(size, copies);
  std::optional<Code128Symbol> symbol = Code128Symbol::encode(content.code);
  if (!symbol) {
    // A code that cannot be encoded goes ahead of the refusals for size and copies, and all of
    // them are returned together.
    refused.prepend({LabelField::Code, "barcode_cannot_encode"});
  }
  if (!refused.isEmpty()) {
    return refused;
  }
  const LabelLayout layout = LabelLayout::of(size, content.printName, content.printPrice);
  // The symbol exists here, as a missing one has added a refusal above, and the copies were
  // checked as qint64 before being narrowed to int.
  return BarcodeLabels(content.code, size, static_cast<int>(copies),
                       std::make_shared<const LabelPainter>(layout, std::move(*symbol), content));
}

QString BarcodeLabels::jobName() const { return QStringLiteral("Barcodes-") + code_; }

const LabelLayout& BarcodeLabels::layout() const { return painter_->layout(); }

plugins::PagedDocument BarcodeLabels::document() const {
  // The page function shares ownership of the painter, so the document can outlive this object. It
  // ignores the page index: 3 copies are 3 equal pages.
  return {
      .pageSize = QPageSize(QSizeF(size_.width, size_.height), QPageSize::Millimeter),
      .pageCount = copies_,
      .paintPage = [painter = painter_](QPainter& page, int /*pageIndex*/) { painter->paint(page); },
  };
}

std::optional<QByteArray> BarcodeLabels::pdf() const { return PdfDocumentWriter::write(document(), jobName()); }

plugins::PrintOutcome BarcodeLabels::print(plugins::DocumentPrinter& printer, QWidget* parent) const {
  return printer.print(parent, jobName(), document());
}
