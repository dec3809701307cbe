#pragma once

#include <optional>

#include <QString>

#include "services/receipts/receipt_page_format.h"

class SettingsStore;

// How this workstation prints sale receipts: the roll's width (80 or 58 mm), the printer
// that prints them without asking (none: the print dialog asks every time) and whether a
// receipt names the staff member. This class is the settings' one reader and writer;
// a value is never changed in place.
struct ReceiptSettings {
  int paperMm = 80;
  std::optional<QString> printerUrl{};
  std::optional<QString> printerName{};
  bool showStaff = true;

  // What `copyWith` changes; whatever is left out stays as it was.
  struct Changes {
    std::optional<int> paperMm{};
    std::optional<QString> printerUrl{};
    std::optional<QString> printerName{};
    std::optional<bool> showStaff{};
    // No printer at all, whatever printer is given besides.
    bool clearPrinter = false;
  };

  // Read afresh each time, so a change saved in the dialog applies to the next receipt.
  // A width other than 80 or 58 reads as 80; an empty printer URL as no printer.
  static ReceiptSettings load(const SettingsStore& store);
  // All four in one write; no printer removes both printer keys. Whether it reached the file.
  bool save(SettingsStore& store) const;
  ReceiptSettings copyWith(const Changes& changes) const;

  // The roll page a sale receipt is laid out on: unbounded height, 3 mm at the top,
  // 4 mm at the bottom, 3.5 mm at the sides of the 80 mm roll and 2 mm of the 58 mm one.
  ReceiptPageFormat pageFormat() const;

  bool operator==(const ReceiptSettings&) const = default;
};
