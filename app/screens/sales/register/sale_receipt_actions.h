#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "services/export/shown_file.h"

class CurrencyProvider;
class QWidget;

namespace plugins {
class DocumentPrinter;
class FileDialogs;
class UrlLauncher;
}  // namespace plugins

// What the register does with the paper receipt of one of its sales: print it on this
// workstation's roll, or save its PDF where the user chooses and open it. Each builds the
// receipt anew with the shop's details and the currency of the moment.
class SaleReceiptActions {
 public:
  struct Devices {
    const CurrencyProvider* currency = nullptr;
    plugins::DocumentPrinter* printer = nullptr;
    plugins::FileDialogs* fileDialogs = nullptr;
    plugins::UrlLauncher* urlLauncher = nullptr;
  };

  explicit SaleReceiptActions(Devices devices) : devices_(devices) {}

  // The receipt card's print: job "receipt_" and the serial ("sale" without one).
  void print(QWidget* parent, const nlohmann::ordered_json& sale) const;
  // The receipt card's export: "receipt_" and the customer's name ("invoice").
  void exportPdf(QWidget* parent, const nlohmann::ordered_json& sale) const;
  // A table row's "Download PDF": "receipt_" and the serial ("sale"); a failure says so.
  // Both say where a file went that nothing opened.
  void download(QWidget* parent, const nlohmann::ordered_json& sale) const;

 private:
  QString currency() const;
  // Writes the receipt where the user chooses and opens it.
  ShownFile save(QWidget* parent, const nlohmann::ordered_json& sale, const QString& title,
                 const QString& fileName) const;

  Devices devices_;
};
