/*
 * Paints a document into a PDF held in memory, then has PdfPageBox set the exact page size in the
 * bytes.
 */
#include "services/documents/pdf_document_writer.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPdfWriter>

#include "services/documents/pdf_page_box.h"

std::optional<QByteArray> PdfDocumentWriter::write(const plugins::PagedDocument& document, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(title);
  writer.setPageSize(document.pageSize);
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));

  if (!plugins::paintPages(writer, document)) {
    return std::nullopt;
  }
  // Millimetres times 72 / 25.4 are points: 38 mm become about 107.72.
  return PdfPageBox::exact(bytes, document.pageSize.size(QPageSize::Millimeter) * (72 / 25.4));
}
