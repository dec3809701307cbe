#pragma once

#include <QString>

// The per-user folders the application keeps its files in. The application-support
// folder is named by the organisation and application names of QCoreApplication,
// which the host sets from its version block (company, product).
class AppFolders {
 public:
  // Created on first use, so callers can write into it straight away.
  static QString appSupport();
  static QString documents();
  static QString temporary();
};
