#pragma once

class CurrencyProvider;

namespace plugins {
class DocumentPrinter;
class FileDialogs;
}  // namespace plugins

// What the audit's tabs work with besides the page's answers; all of it outlives them.
// Without file dialogs the tables export nothing; without a printer a reprint fails with
// the print error.
struct AuditTabServices {
  const CurrencyProvider& currency;
  plugins::FileDialogs* dialogs = nullptr;
  plugins::DocumentPrinter* printer = nullptr;
};
