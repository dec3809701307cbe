#pragma once

#include <functional>

#include <QList>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

class QWidget;

namespace plugins {

// Pages of one size, painted on request. The painter draws on the page's device from
// its top-left corner, with no margins; its resolution is the device's.
struct PagedDocument {
  QPageSize pageSize;
  int pageCount = 0;
  std::function<void(QPainter& painter, int pageIndex)> paintPage;
};

// Paints every page on a printer or PDF writer already set to the document's page size.
// Answers false for a document without pages and when the device refused the painter
// or a new page.
inline bool paintPages(QPagedPaintDevice& device, const PagedDocument& document) {
  if (document.pageCount < 1 || !document.paintPage) {
    return false;
  }
  QPainter painter;
  if (!painter.begin(&device)) {
    return false;
  }
  for (int page = 0; page < document.pageCount; ++page) {
    if (page > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    painter.save();
    document.paintPage(painter, page);
    painter.restore();
  }
  return painter.end();
}

enum class PrintOutcome { Printed, Cancelled, Failed };

// A printer the system knows. Its name identifies it (the URL a saved choice keeps).
struct SystemPrinter {
  QString url;
  QString name;
  bool isDefault = false;
};

// Prints documents on the printers the system knows.
class DocumentPrinter {
 public:
  static constexpr const char* kInterfaceId = "zz.printing.v1";

  virtual ~DocumentPrinter() = default;

  // Shows the system's print dialog over `parent` and, once the user confirms, prints
  // every page at the document's own page size whatever paper the dialog proposed.
  // `jobName` names the job in the system's print queue.
  virtual PrintOutcome print(QWidget* parent, const QString& jobName, const PagedDocument& document) = 0;
  // Prints on the printer named by `printerUrl` without asking, at the document's own
  // page size. Failed when the system does not know that printer or it refuses the job.
  virtual PrintOutcome printDirectly(const QString& printerUrl, const QString& jobName,
                                     const PagedDocument& document) = 0;
  // The system's printers in its own order; empty when it lists none.
  virtual QList<SystemPrinter> printers() = 0;
};

}  // namespace plugins
