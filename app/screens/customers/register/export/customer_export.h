#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/customers/register/actions/register_notice.h"
#include "screens/customers/register/customer_query.h"
#include "screens/customers/register/register_filters.h"

class ApiService;
class QWidget;
namespace plugins {
class FileDialogs;
}  // namespace plugins

// The register written to a spreadsheet, filtered as the register shows it: read live,
// flattened into rows, and written into the folder the user picks. The texts it answers
// are the same in every language.
class CustomerExport {
 public:
  struct Request {
    // The register's filters, with the dates the user confirmed for this export.
    RegisterFilters filters;
    int sortColumn = 5;
    bool sortAscending = false;
    QString userId;
  };

  static CustomerQuery queryFor(const Request& request);

  // How the export ended; nothing when the user cancelled the folder choice.
  static QCoro::Task<std::optional<RegisterNotice>> run(Request request, ApiService& api,
                                                        plugins::FileDialogs& dialogs, QWidget* parent);

  // "Excel exported successfully: <path>", saying how many were left out when the
  // register held more than one file takes.
  static QString writtenText(const QString& path, qint64 written, qint64 available);
};
