#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/inventory/barcode_labels/code_saving.h"

class QWidget;

// The barcode label dialog of one inventory item: its code shown as Code 128, editable,
// a label size and whether name and price go on the label; then the code saved to the
// item, a PDF of labels saved, or the labels printed.
class BarcodeHelper {
 public:
  using SaveCode = CodeSaving::SaveCode;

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
  static QCoro::Task<> showBarcodeDialog(QWidget* context, QString currencySymbol, QString code, SaveCode save,
                                         QString itemId, QString displayName, double price);

  // The translation of `key`, or `fallback` when there is none.
  static QString _tr(const char* key, const QString& fallback);
};
