#pragma once

#include <QString>

#include "printing/document_printer.h"

class QWidget;
class SettingsStore;

// Prints a finished receipt with this workstation's receipt settings: straight to the
// saved printer when there is one, and through the print dialog when there is none or
// that printer fails, so a receipt is never lost to a printer switched off. The same
// document gives the PDF bytes: its pages are painted as they are, never laid out again.
class ReceiptPrinter {
 public:
  ReceiptPrinter(plugins::DocumentPrinter& printer, const SettingsStore& settings);

  plugins::PrintOutcome print(QWidget* parent, const plugins::PagedDocument& document, const QString& jobName) const;

 private:
  plugins::DocumentPrinter& printer_;
  const SettingsStore& settings_;
};
