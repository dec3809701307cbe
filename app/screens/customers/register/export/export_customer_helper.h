#pragma once

#include <qcoro/qcorotask.h>

#include "screens/customers/register/export/customer_export.h"

class ApiService;
class QWidget;
namespace plugins {
class FileDialogs;
}  // namespace plugins

// The register's export as the user goes through it: the question with its dates, a
// word that it has begun, and how it ended, shown over the register while it is there.
class ExportCustomerHelper {
 public:
  struct Services {
    ApiService& api;
    // The system's folder dialog; without one nothing is written.
    plugins::FileDialogs* dialogs = nullptr;
  };

  static QCoro::Task<> exportToExcel(QWidget* screen, CustomerExport::Request request, Services services);
};
