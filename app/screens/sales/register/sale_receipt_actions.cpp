/*
 * Prints a sale's receipt or saves it as a PDF, using the devices the host supplied, any of which
 * may be absent. Both paths read the shop details and the receipt settings afresh on each call, so
 * a saved change applies to the next receipt. exportPdf() and download() share save() and differ
 * in the dialog's title, the suggested file name and the way a failure is reported.
 */
#include "screens/sales/register/sale_receipt_actions.h"

#include <QtDebug>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "platform/settings_store.h"
#include "screens/sales/pos_ui.h"
#include "screens/state/currency_provider.h"
#include "services/export/pdf_download.h"
#include "services/receipts/receipt_printer.h"
#include "services/receipts/sale_receipt_generator.h"

namespace {

using Json = nlohmann::ordered_json;

// An empty value takes the fallback just like a missing one, so a file or job name never ends in a
// bare "receipt_".
QString fieldOr(const Json& sale, const char* key, const QString& fallback) {
  const QString text = json_values::textOrEmpty(json_values::member(sale, key));
  return text.isEmpty() ? fallback : text;
}

}  // namespace

QString SaleReceiptActions::currency() const {
  // Without a provider the amounts still carry a symbol, the same default the on-screen card uses.
  return devices_.currency ? devices_.currency->currency() : CurrencyProvider::kDefaultSymbol;
}

void SaleReceiptActions::print(QWidget* parent, const Json& sale) const {
  // The printer is dereferenced further down, so this check has to come first; the user gets no
  // message, only the log does.
  if (devices_.printer == nullptr) {
    qDebug().noquote() << QStringLiteral("Receipt not printed: no printing service");
    return;
  }
  const SettingsStore& settings = SettingsStore::instance();
  const plugins::PagedDocument document =
      saleReceiptDocument(currency(), sale, ShopService::fetchShopDetails(), ReceiptSettings::load(settings));
  const QString jobName = QStringLiteral("receipt_") + fieldOr(sale, "serial", QStringLiteral("sale"));
  // Only a failure is logged; every other outcome ends quietly.
  if (ReceiptPrinter(*devices_.printer, settings).print(parent, document, jobName) == plugins::PrintOutcome::Failed) {
    qDebug().noquote() << QStringLiteral("Receipt not printed: the printer failed");
  }
}

void SaleReceiptActions::exportPdf(QWidget* parent, const Json& sale) const {
  // The suggested name uses the customer's name, so a sale for "Sara" gives "receipt_Sara.pdf",
  // and one without a name gives "receipt_invoice.pdf".
  const ShownFile saved = save(parent, sale, QStringLiteral("Save Receipt"),
                               QStringLiteral("receipt_") + fieldOr(sale, "name", QStringLiteral("invoice")) + ".pdf");
  // A failure goes to the log only. A file that was written but could not be opened is reported
  // with its path, so the user can find it; a result that is neither failed nor written stays
  // silent.
  if (saved.file.isFailed()) {
    qDebug().noquote() << QStringLiteral("Receipt not exported: ") + saved.file.error();
  } else if (saved.file.isWritten() && !saved.opened) {
    PosUi::snack(parent, l10n::text("file_saved_not_opened", {saved.file.path()}), FloatingMessage::Tone::Warning);
  }
}

void SaleReceiptActions::download(QWidget* parent, const Json& sale) const {
  // This name uses the serial instead: "EXP-54321" gives "receipt_EXP-54321.pdf".
  const ShownFile saved = save(parent, sale, QStringLiteral("Download PDF"),
                               QStringLiteral("receipt_") + fieldOr(sale, "serial", QStringLiteral("sale")) + ".pdf");
  if (saved.file.isFailed()) {
    // Unlike exportPdf(), a failure here is shown to the user, including the two that save()
    // reports itself.
    PosUi::snack(parent, QStringLiteral("PDF error: ") + saved.file.error(), true);
  } else if (saved.file.isWritten() && !saved.opened) {
    PosUi::snack(parent, l10n::text("file_saved_not_opened", {saved.file.path()}), FloatingMessage::Tone::Warning);
  }
}

ShownFile SaleReceiptActions::save(QWidget* parent, const Json& sale, const QString& title,
                                   const QString& fileName) const {
  // Both devices are passed on by reference at the end, so both must exist. Checking before the
  // PDF is generated avoids drawing a receipt that has nowhere to go.
  if (devices_.fileDialogs == nullptr || devices_.urlLauncher == nullptr) {
    return {ExportResult::failed(QStringLiteral("no place to save the file"))};
  }
  const SettingsStore& settings = SettingsStore::instance();
  const std::optional<QByteArray> pdf =
      generateReceiptPdf(currency(), sale, ShopService::fetchShopDetails(), ReceiptSettings::load(settings));
  // No bytes means the drawing failed; returning here keeps the file dialog from opening for
  // nothing.
  if (!pdf) {
    return {ExportResult::failed(QStringLiteral("the receipt could not be drawn"))};
  }
  return PdfDownload::save(*pdf,
                           {.title = title,
                            .suggestedName = fileName,
                            .nameFilters = {QStringLiteral("PDF (*.pdf)")},
                            .defaultSuffix = QStringLiteral("pdf")},
                           *devices_.fileDialogs, *devices_.urlLauncher, parent);
}
