/*
 * Moves the receipt settings between the store and a plain value, and derives the roll page from
 * them. load brings stored values into the form the rest relies on, and save writes them back as
 * one set of changes.
 */
#include "services/receipts/receipt_settings.h"

#include <limits>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/receipts/receipt_page_format.h"

ReceiptSettings ReceiptSettings::load(const SettingsStore& store) {
  // The fallbacks come from the struct's own initial values, so a default is changed in one place.
  const ReceiptSettings defaults;
  const qint64 paper = store.get(keys::thermalPaperMm).value_or(defaults.paperMm);
  std::optional<QString> url = store.get(keys::receiptPrinterUrl);
  if (url && url->isEmpty()) {
    url.reset();
  }
  return {
      .paperMm = paper == 58 ? 58 : 80,
      .printerUrl = url,
      .printerName = store.get(keys::receiptPrinterName),
      .showStaff = store.get(keys::receiptShowStaff).value_or(defaults.showStaff),
  };
}

bool ReceiptSettings::save(SettingsStore& store) const {
  SettingsChanges changes;
  changes.set(keys::thermalPaperMm, qint64{paperMm});
  if (printerUrl) {
    changes.set(keys::receiptPrinterUrl, *printerUrl);
    // The URL stands in for a missing name, so both keys are written or removed together.
    changes.set(keys::receiptPrinterName, printerName.value_or(*printerUrl));
  } else {
    changes.remove(keys::receiptPrinterUrl);
    changes.remove(keys::receiptPrinterName);
  }
  changes.set(keys::receiptShowStaff, showStaff);
  return store.apply(std::move(changes));
}

ReceiptSettings ReceiptSettings::copyWith(const Changes& changes) const {
  ReceiptSettings copy{
      .paperMm = changes.paperMm.value_or(paperMm),
      .printerUrl = changes.printerUrl ? changes.printerUrl : printerUrl,
      .printerName = changes.printerName ? changes.printerName : printerName,
      .showStaff = changes.showStaff.value_or(showStaff),
  };
  // An empty optional in the changes means "keep", so it cannot remove a printer. This flag does,
  // and it is applied last to win over a printer given beside it.
  if (changes.clearPrinter) {
    copy.printerUrl.reset();
    copy.printerName.reset();
  }
  return copy;
}

ReceiptPageFormat ReceiptSettings::pageFormat() const {
  // The 80 mm roll keeps 80 - 2 * 3.5 = 73 mm for print, the 58 mm one 54 mm.
  const double side = (paperMm > 58 ? 3.5 : 2) * ReceiptPageFormat::kPointsPerMillimetre;
  return {{paperMm * ReceiptPageFormat::kPointsPerMillimetre, std::numeric_limits<double>::infinity()},
          {side, 3 * ReceiptPageFormat::kPointsPerMillimetre, side, 4 * ReceiptPageFormat::kPointsPerMillimetre}};
}
