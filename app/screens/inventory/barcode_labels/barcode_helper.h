#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/inventory/barcode_labels/code_saving.h"

class QWidget;
namespace plugins {
class DocumentPrinter;
class FileDialogs;
}  // namespace plugins

// The barcode label dialog of one inventory item: its code shown as Code 128, editable,
// a label size and whether name and price go on the label; then the code saved to the
// item, a PDF of labels saved, or the labels printed.
class BarcodeHelper {
 public:
  using SaveCode = CodeSaving::SaveCode;

  // Where the labels go: the dialog that asks where to save their PDF, and the printer.
  // Without one, that action ends as cancelled or not printed.
  struct Outlets {
    plugins::FileDialogs* fileDialogs = nullptr;
    plugins::DocumentPrinter* printer = nullptr;
  };

  struct Item {
    QString currencySymbol;
    QString code;
    QString itemId;
    QString displayName;
    double price = 0;
    SaveCode save;
  };

  // Completes once the dialog shows. An item without a code of its own (none, "null",
  // or its id) gets a generated one, saved before the dialog opens.
  static QCoro::Task<> showBarcodeDialog(QWidget* context, Outlets outlets, QString currencySymbol, QString code,
                                         SaveCode save, QString itemId, QString displayName, double price);

  // The translation of `key`, or `fallback` when there is none.
  static QString _tr(const char* key, const QString& fallback);
};
